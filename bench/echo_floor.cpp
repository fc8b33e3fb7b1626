// The floor for the key echo: the least a program can do between a key
// reaching it and its echo leaving it. It puts the terminal in raw mode, then
// reads one byte and writes it back, until it reads 'q'; the settings are
// given back at the end.
#include <termios.h>
#include <unistd.h>

int main() {
  struct termios saved {};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  struct termios raw = saved;
  ::cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return 1;
  char byte = 0;
  while (::read(STDIN_FILENO, &byte, 1) == 1 && byte != 'q') {
    if (::write(STDOUT_FILENO, &byte, 1) != 1) break;
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
