#include "runtime/fault_report.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/interrupt.h"
#include "runtime/message_file.h"

namespace spheric {
namespace {

constexpr std::string_view title = "Run-time error";
constexpr std::string_view disk_error_prompt = "\nRetry, Cancel or Ignore (r/c/i): ";
constexpr std::string_view press_space = "Press the SPACE bar";
constexpr std::size_t position_columns = 4;

// The report writes straight into the window, not through the console's
// writes: those are keyboard checks, and a Ctrl-Break already waiting must
// not cut the report short.
void put_text(screen& window, std::string_view text) {
  for (char ch : text) window.put(static_cast<std::uint8_t>(ch));
}

void go_to_bottom_left(screen& window) {
  window.set_cursor(position{static_cast<std::int16_t>(window.rows() - 1), 0});
}

// The answer a key gives at the disk-error prompt, either case.
std::optional<disk_error_answer> answer_of(std::uint8_t code) {
  if (code >= 'A' && code <= 'Z') code = static_cast<std::uint8_t>(code - 'A' + 'a');
  if (code == 'r') return disk_error_answer::retry;
  if (code == 'c') return disk_error_answer::cancel;
  if (code == 'i') return disk_error_answer::ignore;
  return std::nullopt;
}

// The disk-error dialog, on a line of its own at the bottom. The answer is
// echoed and the line ended, so the dialog stays in view above the report.
disk_error_answer ask_disk_error(console& con) {
  screen& window = con.window();
  go_to_bottom_left(window);
  put_text(window, disk_error_prompt);
  for (;;) {
    std::optional<std::uint8_t> code;
    try {
      code = con.read_key();
      // A cursor or function key: its scan code comes next and is no answer
      // (the scan codes of F9, PgUp and Ins are the codes of C, I and R).
      if (code == 0) con.read_key();
    } catch (const break_request&) {
      // Ctrl-Break at the prompt gives up on the file, as cancel does; it is
      // spent on that, so the report still waits for its key.
      clear_requests();
      put_text(window, "\n");
      return disk_error_answer::cancel;
    }
    if (!code || *code == 0) continue;
    std::optional<disk_error_answer> answer = answer_of(*code);
    if (!answer) continue;
    window.put(*code);
    put_text(window, "\n");
    return *answer;
  }
}

std::string title_line(const runtime_fault& fault) {
  std::string line(title);
  if (!fault.position()) return line;
  const fault_module& module = fault.module();
  line.append("  Module:").append(module.name);
  if (!module.include_file.empty()) line.append("  Include file:").append(module.include_file);
  std::string pos = std::to_string(*fault.position());
  pos.resize(std::max(pos.size(), position_columns), ' ');
  return line.append("  Pos:").append(pos);
}

}  // namespace

int show_fault_report(console& con, const runtime_fault& fault,
                      const std::filesystem::path& message_file) {
  screen& window = con.window();
  window.set_attribute(attr_normal);

  std::string message =
      find_message(message_file, fault.number(), static_cast<std::size_t>(window.columns()),
                   [&con] { return ask_disk_error(con); });

  go_to_bottom_left(window);
  put_text(window, "\n");
  put_text(window, title_line(fault));
  put_text(window, "\nMessage:");
  put_text(window, std::to_string(fault.number()));
  // The message stays on its row: one cell is left free, so the cursor does
  // not wrap and leave an empty row before the last line.
  int room = window.columns() - 1 - window.cursor().column;
  message.resize(std::min(message.size(), static_cast<std::size_t>(std::max(room, 0))));
  put_text(window, message);
  put_text(window, "\n");

  // Keys typed ahead are dropped, a Ctrl-Break among them too: the wait
  // below is for a key pressed after the report is on the screen.
  con.device().drop_typed_ahead();
  if (!end_requested()) clear_requests();
  window.set_attribute(attr_bright);
  put_text(window, press_space);
  window.set_attribute(attr_normal);

  try {
    con.device().next_key(window);
  } catch (const break_request&) {
    // Ctrl-C during the wait is the key that was waited for.
  }
  return fault.exit_status();
}

}  // namespace spheric
