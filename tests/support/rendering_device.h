// A console device for tests that shows the window as the terminal does:
// through the renderer, into a vt_emulator of the terminal's size. Keys come
// from a script; at every key wait the window is rendered first, as on a
// terminal where each key comes after the screen has caught up.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/console/console.h"
#include "runtime/keys/key.h"
#include "runtime/screen/renderer.h"
#include "tests/support/vt_emulator.h"

namespace spheric::testing {

// Thrown when the program asks for a key the script does not have.
struct rendered_script_ended {};

class rendering_device : public console_device {
 public:
  // A terminal of rows x columns, blank, cursor at its top-left corner.
  rendering_device(int rows, int columns, std::vector<key> script);

  key next_key(const screen& window) override;
  void drop_typed_ahead() override {}
  void show(const screen& window) override;

  // What the terminal shows, and the bytes sent to it so far.
  const vt_emulator& terminal() const { return terminal_; }
  std::size_t bytes_sent() const { return bytes_sent_; }
  // How many keys of the script have been read.
  std::size_t keys_read() const { return next_; }

 private:
  renderer renderer_;
  vt_emulator terminal_;
  std::vector<key> script_;
  std::size_t next_ = 0;
  std::string out_;
  std::size_t bytes_sent_ = 0;
};

}  // namespace spheric::testing
