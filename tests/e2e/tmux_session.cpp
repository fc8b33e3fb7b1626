#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace spheric::e2e {
namespace {

constexpr auto deadline_length = std::chrono::seconds(10);
constexpr auto poll_interval = std::chrono::milliseconds(20);
constexpr char session_name[] = "spheric";

struct tool_result {
  int status = -1;
  std::string output;
};

// Runs `arguments` (found on PATH) with this process's environment less
// TMUX, so that a test run from inside tmux starts a server of its own.
tool_result run_tool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "TMUX=", 5) != 0) envp.push_back(*e);
  }
  envp.push_back(nullptr);

  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  tool_result result;
  if (failed != 0) {
    ::close(out[0]);
    return result;
  }
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::string> split_rows(const std::string& text, bool trim) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (trim) line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  return rows;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::string program_path() {
  return SPHERIC_BINARY;
}

std::string message_file_line(int number) {
  std::filesystem::path file =
      std::filesystem::path(program_path()).parent_path() / "../share/spheric/spheric.msg";
  std::ifstream in(file);
  std::string tag = std::to_string(number);
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, tag.size(), tag) == 0) return line.substr(tag.size());
  }
  return "(no line for " + tag + " in " + file.string() + ")";
}

tmux_session::tmux_session() {
  std::string pattern = (std::filesystem::temp_directory_path() / "spheric-e2e-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  socket_ = path("sock");
}

tmux_session::~tmux_session() {
  // A program that never ended (a failed test) must not outlive it.
  std::optional<std::string> pid = read("pid");
  if (pid && !read("status")) ::kill(std::stoi(*pid), SIGKILL);
  if (started_) tmux({"kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

bool tmux_session::tmux_available() {
  return run_tool({"tmux", "-V"}).status == 0;
}

std::string tmux_session::quote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

void tmux_session::start(const launch& how) {
  auto file = [this](std::string_view name) { return quote(path(name)); };
  // The program runs in a shell of its own that records its pid and execs
  // it, so that signals reach the program itself.
  std::ofstream program(path("program.sh"));
  program << "exec 2>&3 3>&-\n"  // the terminal again (see the wrapper below)
          << "ulimit -c 0\n"     // a crash test leaves no core file behind
          << "echo $$ > " << file("pid.tmp") << " && mv " << file("pid.tmp") << ' ' << file("pid")
          << '\n';
  if (how.delay_seconds > 0) program << "sleep " << how.delay_seconds << '\n';
  program << how.before_exec << '\n';
  program << "exec " << quote(program_path()) << ' ' << how.redirect << '\n';
  program.close();

  std::ofstream wrapper(path("run.sh"));
  wrapper << how.preface << '\n' << "stty -g > " << file("before") << '\n';
  // While the shell waits, its own word on a death by signal ("Terminated")
  // goes nowhere: the screen is the program's.
  wrapper << "sh " << file("program.sh") << " 3>&2 2>/dev/null\n"
          << "status=$?\n"
          << "stty -g > " << file("after") << '\n';
  if (how.collect_leftover) {
    // What the program left unread in the input queue, without waiting for a line.
    wrapper << "stty -icanon min 0 time 2; dd bs=256 count=1 of=" << file("leftover")
            << " 2>/dev/null\n";
  }
  wrapper << "echo $status > " << file("status.tmp") << " && mv " << file("status.tmp") << ' '
          << file("status") << '\n';
  if (how.keep_open) wrapper << "exec sleep 600\n";
  wrapper.close();

  started_ = true;
  tmux({"-f", "/dev/null", "new-session", "-d", "-s", session_name, "-x",
        std::to_string(how.columns), "-y", std::to_string(how.rows), "sh " + file("run.sh")});
}

void tmux_session::kill_pane() {
  tmux({"kill-pane", "-t", session_name});
}

void tmux_session::type(std::string_view text) {
  send_keys({"send-keys", "-t", session_name, "-l", "--", std::string(text)});
}

void tmux_session::press(std::initializer_list<std::string_view> keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", session_name};
  for (std::string_view k : keys) arguments.emplace_back(k);
  send_keys(arguments);
}

std::vector<std::string> tmux_session::rows() {
  return split_rows(tmux({"capture-pane", "-p", "-t", session_name}), true);
}

std::vector<std::string> tmux_session::rows_with_colours() {
  return split_rows(tmux({"capture-pane", "-p", "-e", "-t", session_name}), false);
}

cursor_place tmux_session::cursor() {
  std::istringstream in(pane_format("#{cursor_y} #{cursor_x}"));
  cursor_place p;
  in >> p.row >> p.column;
  return p;
}

std::string tmux_session::pane_format(std::string_view format) {
  return trimmed(tmux({"display-message", "-p", "-t", session_name, std::string(format)}));
}

void tmux_session::resize(int rows, int columns) {
  tmux({"resize-window", "-t", session_name, "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
}

::testing::AssertionResult tmux_session::wait_for_row(int row, std::string_view text) {
  auto holds = [&] {
    std::vector<std::string> now = rows();
    return row < static_cast<int>(now.size()) && now[row] == text;
  };
  return wait_until(holds, "row " + std::to_string(row) + " reads \"" + std::string(text) + "\"");
}

::testing::AssertionResult tmux_session::wait_until(const std::function<bool()>& holds,
                                                    std::string_view what) {
  auto deadline = std::chrono::steady_clock::now() + deadline_length;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return ::testing::AssertionFailure() << "never: " << what << "\n" << dump();
    }
    std::this_thread::sleep_for(poll_interval);
  }
  return ::testing::AssertionSuccess();
}

int tmux_session::program_pid() {
  std::optional<std::string> pid = wait_for_file("pid");
  return pid ? std::stoi(*pid) : -1;
}

void tmux_session::send_signal(int number) {
  int pid = program_pid();
  if (pid > 0) ::kill(pid, number);
}

char tmux_session::program_state() {
  std::ifstream in("/proc/" + std::to_string(program_pid()) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t name_end = stat.rfind(')');  // the name in parentheses may hold blanks
  return name_end != std::string::npos && name_end + 2 < stat.size() ? stat[name_end + 2] : '?';
}

long tmux_session::program_peak_kib() {
  std::ifstream in("/proc/" + std::to_string(program_pid()) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, 7, "VmPeak:") == 0) return std::stol(line.substr(7));
  }
  return -1;
}

void tmux_session::write_to_terminal(std::string_view bytes) {
  std::ofstream out(pane_format("#{pane_tty}"));
  out << bytes;
}

void tmux_session::set_pane_settings(std::string_view stty_arguments) {
  run_tool({"sh", "-c",
            "stty " + std::string(stty_arguments) + " < " + quote(pane_format("#{pane_tty}"))});
}

std::optional<int> tmux_session::exit_status() {
  std::optional<std::string> status = wait_for_file("status");
  if (!status) return std::nullopt;
  return std::stoi(*status);
}

std::string tmux_session::stty_before() {
  return trimmed(wait_for_file("before").value_or("(no settings recorded before)"));
}

std::string tmux_session::stty_after() {
  return trimmed(wait_for_file("after").value_or("(no settings recorded after)"));
}

std::string tmux_session::pane_settings() {
  std::string tty = pane_format("#{pane_tty}");
  tool_result r = run_tool({"sh", "-c", "stty -g < " + quote(tty)});
  return trimmed(r.output);
}

std::string tmux_session::path(std::string_view name) const {
  return dir_ + "/" + std::string(name);
}

std::optional<std::string> tmux_session::read(std::string_view name) const {
  std::ifstream in(path(name));
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string tmux_session::dump() {
  std::ostringstream out;
  std::vector<std::string> now = rows();
  for (std::size_t i = 0; i < now.size(); ++i)
    out << (i < 10 ? " " : "") << i << "|" << now[i] << "\n";
  cursor_place c = cursor();
  out << "cursor at row " << c.row << ", column " << c.column << "\n";
  return out.str();
}

std::string tmux_session::tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_});
  return run_tool(arguments).output;
}

void tmux_session::send_keys(std::vector<std::string> arguments) {
  // A key that tmux refuses is a key the program never saw: the test is wrong.
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_});
  auto result = run_tool(arguments);
  if (result.status != 0) ADD_FAILURE() << "tmux refused: " << result.output;
}

std::optional<std::string> tmux_session::wait_for_file(std::string_view name) {
  auto deadline = std::chrono::steady_clock::now() + deadline_length;
  for (;;) {
    if (std::optional<std::string> text = read(name)) return text;
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(poll_interval);
  }
}

}  // namespace spheric::e2e
