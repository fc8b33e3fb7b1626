// The floor for the start-up: a program that only writes the bytes of the
// program's start-up, which the harness captured into the file named by its
// one argument, in one write, and exits. It reads no answer to the cursor
// query among them. Output processing is turned off first, as the program
// does, so that the terminal passes the bytes on unchanged (a newline is not
// made a carriage return and a newline).
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstddef>

namespace {

char bytes[1 << 16];

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  ssize_t size = ::read(fd, bytes, sizeof bytes);
  ::close(fd);
  if (size <= 0) return 1;
  struct termios settings {};
  if (::tcgetattr(STDOUT_FILENO, &settings) != 0) return 1;
  settings.c_oflag &= ~OPOST;
  if (::tcsetattr(STDOUT_FILENO, TCSANOW, &settings) != 0) return 1;
  for (ssize_t done = 0; done < size;) {
    ssize_t n = ::write(STDOUT_FILENO, bytes + done, static_cast<std::size_t>(size - done));
    if (n <= 0) return 1;
    done += n;
  }
  return 0;
}
