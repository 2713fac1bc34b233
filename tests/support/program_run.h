// Runs the built programs for end-to-end tests: with pipes, or in a
// pseudo-terminal with keys typed as a person would.
#ifndef DAVO_TESTS_SUPPORT_PROGRAM_RUN_H
#define DAVO_TESTS_SUPPORT_PROGRAM_RUN_H

#include <termios.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Paths of the programs under test (defined in program_paths.cc, which
// only the end-to-end test binaries link).
extern const char* const kDavoPath;
extern const char* const kDavoMenuPath;

// Environment changes for a run: a value sets a variable, nullopt-like
// absence is expressed through `unset`.
struct RunOptions {
  std::string cwd;                          // empty: the test's directory
  std::map<std::string, std::string> env;   // variables set for the run
  std::vector<std::string> unset;           // variables removed for the run
  std::string input;                        // standard input; empty: at end at once
  double seconds = 10;                      // killed after this long
  unsigned short rows = 24;                 // of a pseudo-terminal
  unsigned short columns = 80;              // of a pseudo-terminal
};

// A program linked into the test, called in the child with argv in place
// of starting argv[0] (and with the seams it sets there); its status.
using ChildMain = std::function<int(const std::vector<std::string>&)>;

// Options that run a program in the locale name (LC_ALL).
inline RunOptions in_locale(const char* name) {
  RunOptions options;
  options.env["LC_ALL"] = name;
  return options;
}

struct RunResult {
  std::string out;  // every byte written to stdout
  std::string err;  // every byte written to stderr
  int status;       // exit status, or 128 + signal
};

// Runs argv[0] with the rest as arguments and waits (options.seconds at most).
RunResult run_program(const std::vector<std::string>& argv, const RunOptions& options = {},
                      const ChildMain& child = nullptr);

// A program running on a pseudo-terminal.
class PtySession {
 public:
  // Starts argv on a new terminal of options.columns and options.rows.
  PtySession(const std::vector<std::string>& argv, const RunOptions& options = {}, const ChildMain& child = nullptr);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Types bytes at the keyboard.
  void send(const std::string& keys);
  // Resizes the window, as a person drags it: the program gets SIGWINCH.
  void resize(unsigned short rows, unsigned short columns);
  // Reads output until it contains text after `from` bytes; false on timeout.
  bool wait_for(const std::string& text, double seconds = 10, size_t from = 0);
  // Reads until the program ends; its exit status (128 + signal), -1 on timeout.
  int wait_exit(double seconds = 10);
  // Everything the program wrote so far.
  const std::string& output() const { return output_; }
  // The terminal's descriptor (for its settings).
  int master() const { return master_; }
  // The program's process id.
  int pid() const { return pid_; }
  // The terminal's settings before the program started.
  const termios& initial_modes() const { return initial_modes_; }

 private:
  bool read_some(double seconds);

  int master_ = -1;
  int pid_ = -1;
  int status_ = -1;
  termios initial_modes_{};
  std::string output_;
};

// Bytes of a UTF-8 text in CP932 (for expected texts in tests).
std::string to_sjis(const std::string& utf8);
// The same in the system's charset (EUC-JP, say).
std::string to_charset(const std::string& utf8, const char* charset);

// A new empty directory under /tmp for one test, removed with all it holds
// when the test process ends.
std::string make_temp_dir();

// Writes bytes to a file.
void write_file(const std::string& path, const std::string& bytes);
// The bytes of a file, empty when it cannot be read.
std::string read_file(const std::string& path);

// The path of the program name on PATH, or empty when there is none.
std::string find_on_path(const std::string& name);

#endif
