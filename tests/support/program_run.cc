/*
 * Starts a program in a forked child, over three pipes or on a pseudo-terminal, and collects its
 * output and exit status for a test. Both ways go through exec_child, which sets up directory,
 * environment and signals before the program takes over. run_program does it all in one call,
 * while PtySession keeps the child alive between calls: its reads gather in output_, and status_
 * stays negative until the child has been reaped. The rest converts expected texts, handles files
 * and finds programs on PATH.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <pty.h>
#include <utmp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int decode_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Same numbering as a shell: a child ended by SIGKILL (9) gives 137, which is also what a run
  // past its deadline reports.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

[[noreturn]] void exec_child(const std::vector<std::string>& argv, const RunOptions& options, const ChildMain& child) {
  if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
  // Removal comes before setting, so a name listed in both unset and env ends up set.
  for (const auto& name : options.unset) unsetenv(name.c_str());
  for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
  // The runner ignores SIGPIPE for itself; the program starts as from a shell.
  signal(SIGPIPE, SIG_DFL);
  // _exit skips exit handlers and static destructors, which belong to the parent's copy of the
  // process. It does not flush stdio either, so child must flush what it buffered.
  if (child) _exit(child(argv));
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // execv does not search PATH, so argv[0] must be a path. It returns only on failure, and 127
  // then reports that, as 126 reports a failed chdir.
  execv(args[0], args.data());
  _exit(127);
}

}  // namespace

RunResult run_program(const std::vector<std::string>& argv, const RunOptions& options, const ChildMain& child) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid == 0) {
    // No controlling terminal: a program that looks for one must not find
    // the terminal that the tests were started from.
    setsid();
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The child must drop its copies of the pipe ends: holding in[1] itself, it would never see
    // the end of its standard input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    exec_child(argv, options, child);
  }
  // The parent keeps only its own ends. With out[1] or err[1] still open here, the reads below
  // would never reach end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // A program may end without reading all its input; write then fails with EPIPE instead of
  // killing the test process.
  signal(SIGPIPE, SIG_IGN);
  size_t written = 0;
  if (options.input.empty()) {
    close(in[1]);
    in[1] = -1;
  }
  RunResult result{"", "", -1};
  double deadline = now_seconds() + options.seconds;
  bool out_open = true, err_open = true;
  while (out_open || err_open) {
    std::vector<pollfd> fds;
    if (out_open) fds.push_back({out[0], POLLIN, 0});
    if (err_open) fds.push_back({err[0], POLLIN, 0});
    if (in[1] >= 0) fds.push_back({in[1], POLLOUT, 0});
    double left = deadline - now_seconds();
    if (left <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    // The cast drops the fraction, so 1 ms is added: with 0.0004 s left poll waits 1 ms rather
    // than spinning on a timeout of 0.
    if (poll(fds.data(), fds.size(), static_cast<int>(left * 1000) + 1) < 0 && errno != EINTR) break;
    for (const pollfd& p : fds) {
      if (p.revents == 0) continue;
      if (p.fd == in[1]) {
        ssize_t n = write(in[1], options.input.data() + written, options.input.size() - written);
        if (n > 0) written += static_cast<size_t>(n);
        // Closing after the last byte is what gives the program its end of input; a write error
        // ends the input early without failing the run.
        if (n < 0 || written == options.input.size()) {
          close(in[1]);
          in[1] = -1;
        }
        continue;
      }
      char buf[4096];
      ssize_t n = read(p.fd, buf, sizeof buf);
      std::string& sink = p.fd == out[0] ? result.out : result.err;
      if (n > 0) {
        sink.append(buf, static_cast<size_t>(n));
      } else {
        (p.fd == out[0] ? out_open : err_open) = false;
      }
    }
  }
  // Input can still be open here after a timeout or when the program closed its outputs first.
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = decode_status(status);
  return result;
}

PtySession::PtySession(const std::vector<std::string>& argv, const RunOptions& options, const ChildMain& child) {
  struct winsize size = {options.rows, options.columns, 0, 0};
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) < 0) throw std::runtime_error("openpty");
  // Read before the program runs: it may switch to raw mode at once.
  tcgetattr(slave, &initial_modes_);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    close(master_);
    if (login_tty(slave) < 0) _exit(126);
    exec_child(argv, options, child);
  }
  // With the parent's copy closed, a read from the master can fail once the program's side is
  // gone, which read_some relies on.
  close(slave);
  pid_ = pid;
}

PtySession::~PtySession() {
  // Once a status is stored the child has been reaped and its pid may belong to another process,
  // so it must not be signalled.
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::send(const std::string& keys) {
  size_t done = 0;
  while (done < keys.size()) {
    ssize_t n = write(master_, keys.data() + done, keys.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void PtySession::resize(unsigned short rows, unsigned short columns) {
  struct winsize size = {rows, columns, 0, 0};
  ioctl(master_, TIOCSWINSZ, &size);
}

// Appends at most 4096 bytes per call. False means timeout, interruption or a closed terminal
// alike, so callers ask waitpid whether the program ended.
bool PtySession::read_some(double seconds) {
  pollfd p = {master_, POLLIN, 0};
  int ready = poll(&p, 1, static_cast<int>(seconds * 1000));
  if (ready <= 0) return false;
  char buf[4096];
  ssize_t n = read(master_, buf, sizeof buf);
  if (n <= 0) return false;  // EIO: the program closed its terminal
  output_.append(buf, static_cast<size_t>(n));
  return true;
}

bool PtySession::wait_for(const std::string& text, double seconds, size_t from) {
  double deadline = now_seconds() + seconds;
  // The search restarts at from each time, so a text split between two reads is still found.
  while (output_.find(text, from) == std::string::npos) {
    double left = deadline - now_seconds();
    if (left <= 0) return false;
    if (!read_some(left)) {
      if (output_.find(text, from) != std::string::npos) return true;
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = decode_status(status);
        // Output written just before the exit may still sit in the terminal, so it is drained
        // before the last search.
        while (read_some(0.05)) {
        }
        return output_.find(text, from) != std::string::npos;
      }
    }
  }
  return true;
}

int PtySession::wait_exit(double seconds) {
  double deadline = now_seconds() + seconds;
  while (status_ < 0) {
    // Reading in slices of 50 ms at most keeps the program from blocking on a full terminal. The
    // lower bound of 0 matters because a negative timeout makes poll wait without limit.
    read_some(std::max(0.0, std::min(0.05, deadline - now_seconds())));
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = decode_status(status);
      while (read_some(0.05)) {
      }
      break;
    }
    // Checked after waitpid, so even a tiny limit looks for the exit once; after -1 the call can
    // be repeated.
    if (now_seconds() > deadline) return -1;
  }
  return status_;
}

std::string to_sjis(const std::string& utf8) { return to_charset(utf8, "CP932"); }

std::string to_charset(const std::string& utf8, const char* charset) {
  iconv_t cd = iconv_open(charset, "UTF-8");
  std::string out(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inleft = utf8.size();
  char* outp = &out[0];
  size_t outleft = out.size();
  iconv(cd, &in, &inleft, &outp, &outleft);
  iconv_close(cd);
  // outleft counts unused bytes: one 3-byte kanji gets a buffer of 14, CP932 fills 2, and 14 - 12
  // leaves 2.
  out.resize(out.size() - outleft);
  return out;
}

namespace {

// The directories a test process made, removed when it ends: every test
// run would otherwise leave its logs and installs behind in /tmp.
struct TempDirs {
  pid_t owner = getpid();
  std::vector<std::string> dirs;
  ~TempDirs() {
    if (getpid() != owner) return;  // a forked child that exits leaves its parent's
    for (const std::string& dir : dirs) {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  }
};

TempDirs& temp_dirs() {
  // Built at the first call, which also fixes the owner; its destructor runs at normal process
  // exit.
  static TempDirs dirs;
  return dirs;
}

}  // namespace

std::string make_temp_dir() {
  // A writable array, because mkdtemp replaces the X's in place.
  char templ[] = "/tmp/davo-test-XXXXXX";
  char* dir = mkdtemp(templ);
  if (dir == nullptr) throw std::runtime_error("mkdtemp");
  temp_dirs().dirs.push_back(dir);
  return dir;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  // For "/bin:/usr/bin" (13 characters) at goes 0, 5, 14 and the loop stops. An empty entry has
  // end equal to at and is skipped.
  for (size_t at = 0; at <= dirs.size();) {
    size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(at, end - at) + "/" + name;
    if (end > at && access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return "";
}
