/*
 * Writes one line's result in two steps, failures to `err` and the answer to `out`, choosing
 * between the triangle's writers and the navigation writers by `result.what`.
 */
#include "command_line/line_writer.h"

#include "command_line/error_writer.h"
#include "command_line/json_writer.h"
#include "command_line/navigation_writer.h"
#include "command_line/plain_writer.h"

namespace spheric::command_line {

int write_line(const line_result& result, const options& o, std::string& out, std::string& err) {
  append_error(err, result);
  const bool triangle = result.what == command::triangle;
  if (o.json) {
    triangle ? append_triangle_json(out, result) : append_navigation_json(out, result);
  } else {
    // The angle form reaches only the plain writers.
    triangle ? append_triangle_plain(out, result, o.form())
             : append_navigation_plain(out, result, o.form());
  }
  return status_of(result);
}

}  // namespace spheric::command_line
