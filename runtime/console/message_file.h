// The message file of the fault report.
//
// A plain text file shipped with the program. A line that starts with four
// decimal digits gives the message of that fault number: the rest of the line,
// as it stands (a trailing CR is dropped). Other lines are ignored. The file
// lies at a fixed place relative to the program's own executable, in the build
// tree and in the installed tree alike.
//
// Whatever stands at that place is taken only if it is a regular file of at
// most max_message_file_size bytes, and at most that many bytes of it are
// read. Anything else counts as a missing file and gives its fixed text, at
// once and without waiting on it: a device (/dev/zero, /dev/tty), a FIFO, a
// socket, a directory, a larger file, a dangling link, a file the program may
// not read. The file is opened without blocking and never becomes the
// controlling terminal; a signal that ends the program (interrupt.h) ends the
// reading too, as if there were no file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace spheric {

// Shown when a fault number has no line in the file.
inline constexpr char no_message_text[] = "No error messages";
// Shown when the file cannot be opened, or is not a message file (see above).
inline constexpr char no_file_text[] = " (the error message file is missing)";

// The largest message file taken, and the most of a file that is read.
inline constexpr std::size_t max_message_file_size = std::size_t{1} << 20;

// What to do after a read error, as the user answers the disk-error prompt.
enum class disk_error_answer { retry, cancel, ignore };

// The text for fault `number` from `file`, code page 437, at most
// `max_length` characters, with every byte below 32 shown as its glyph's code
// except that it can never be 10 or 13 (those end lines). When the file cannot
// be opened or is not a message file: no_file_text. When reading fails part
// way: `ask` is called and its answer retries the whole read, cancels it
// (no_file_text is given), or ignores the error (the lines read so far are
// searched, the rest is not).
std::string find_message(const std::filesystem::path& file, int number, std::size_t max_length,
                         const std::function<disk_error_answer()>& ask);

// The running executable's own absolute path, as /proc/self/exe gives it;
// nothing where it cannot be read (no /proc mounted).
std::optional<std::filesystem::path> executable_path();

// The message file's place beside the executable `executable`:
// <directory of the executable>/<relative>. Without an absolute path of the
// executable, an empty path, which no file answers to: the report then shows
// no_file_text. No place is ever taken relative to the current directory,
// where anyone could plant a file of messages.
std::filesystem::path message_file_path(const std::filesystem::path& relative,
                                        const std::optional<std::filesystem::path>& executable);

// The same beside the running executable (executable_path()).
std::filesystem::path message_file_path(const std::filesystem::path& relative);

}  // namespace spheric
