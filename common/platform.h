// The one module that knows the programs run on Linux: the output stream,
// key reads and terminal modes, today's date, file tests, reading files,
// and starting a program.
#ifndef DAVO_COMMON_PLATFORM_H
#define DAVO_COMMON_PLATFORM_H

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

// Writes bytes of the Shift-JIS stream to standard output, converted to
// UTF-8 when standard output is a UTF-8 terminal.
void out_write(const char* bytes, size_t n);

// From now on the stream is text for a file or a pager: UTF-8, without
// escape sequences or carriage returns, wherever it goes.
void out_plain_text();

// Sends everything written so far to the screen.
void out_flush();

// Ends the output: sends what is left and, when any write to standard
// output failed, says "<program>: write error: <reason>" on stderr.
// 1 after a failure, 0 otherwise.
int out_close(const char* program);

// True once a write to standard output failed: what follows is lost, so
// the work may stop.
bool out_failed();

// Writes bytes to standard output as they are, without the conversion for
// a UTF-8 terminal (for text that is UTF-8 already); failures are reported
// by out_close.
void out_write_verbatim(const std::string& bytes);

// Writes a Shift-JIS text to standard error at once, converted to UTF-8
// when standard error is a UTF-8 terminal; a failure there goes unsaid.
void err_write(const std::string& sjis);

// Reads one key without echo; -1 at end of input. The escape sequence of
// an arrow or function key is read whole and answers 0; a lone ESC is 27.
// Ctrl-Z while waiting gives the terminal back as it was, and fg takes up
// the wait where it stood.
int key_read();
// Gives the terminal back the modes it had before a key wait; safe in a
// signal handler and where nothing else may run.
void restore_terminal_modes();
// What key_read answers for the whole escape sequence of an arrow, Home,
// End or function key: a key that is no text.
constexpr int kKeySequence = 0;

// True when a key can be read at once; false at end of input.
bool key_waiting();

// Today's local date.
struct LocalDate {
  int year;
  int month;    // 1..12
  int day;      // 1..31
  int weekday;  // 0 = Sunday
};
LocalDate local_today();

// What file_attributes answers for a path that cannot be found.
constexpr unsigned kFileNotFound = 0x100;
// Attribute bits of a path that exists.
constexpr unsigned kAttrReadOnly = 0x01;
constexpr unsigned kAttrDirectory = 0x10;
constexpr unsigned kAttrArchive = 0x20;

// kFileNotFound when the path cannot be found, otherwise its attribute
// bits (below kFileNotFound).
unsigned file_attributes(const char* path);

// Why a path cannot be found, in the system's words.
std::string missing_path_reason(const char* path);

// True when path names a file, not a directory, that opens for reading.
bool file_readable(const char* path);

// Keeps the memory that the program frees for its own later use, from now
// on: while threads run, handing memory back to the system stops them all.
// Does nothing where the C library has no such setting.
void keep_freed_memory();

// Threads started from now on get stacks of bytes where the C library
// lets the default be set: every thread's stack counts in a memory limit.
void small_thread_stacks(size_t bytes);

// The CPUs this process may run on: its affinity mask, cut to a cgroup's
// CPU quota where one is set; at least 1.
int usable_cpus();

// A file read from its start in chunks of the caller's size.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  // Opens path for reading; false with the system's reason in error.
  bool open(const char* path, std::string* error);
  // Reads standard input; false with the system's reason in error.
  bool open_standard_input(std::string* error);
  // Reads up to n bytes into dest: the count, 0 at the end, or -1 with the
  // system's reason in error.
  long read(char* dest, size_t n, std::string* error);
  // Reads up to n bytes at offset into dest, in a regular file: the count,
  // 0 at the end, or -1 with the system's reason in error. Threads may
  // share one file for it.
  long read_at(unsigned long long offset, char* dest, size_t n, std::string* error) const;
  // The file's size in bytes, 0 when it has none (a directory, a pipe).
  unsigned long long size() const;

 private:
  int fd_ = -1;
};

// Reads up to n bytes at offset of a file in binary mode; the count read,
// or -1 when the file cannot be opened.
long read_file_at(const char* path, long offset, char* dest, size_t n);

// The absolute path of the running program, or an empty text.
std::string own_executable_path();

// Starts the program at path with argv (argv[0] its name) and the current
// environment, and waits for it; its exit status, or -1 when it could not
// be started (then spawn_error, when given, holds the errno).
int run_and_wait(const std::string& path, const std::vector<std::string>& argv,
                 int* spawn_error = nullptr);

// The signal that ended a program, from the status that run_and_wait
// gives or a shell's 128 + n; 0 when it ended by itself or never started.
int ending_signal(int status);

// The system's description of a signal.
const char* signal_text(int sig);

// How a line of input ended.
enum class LineEnd {
  kLine,        // Enter, or the end of input after some text
  kEscape,      // a lone ESC: the line is given up
  kEndOfInput,  // the end of input before any text
};

// Line input from standard input; the line end is not stored. Typed on a
// terminal, the line is echoed and can be edited, and the keys that are
// not text (arrows, function keys) are dropped. A lone ESC ends the line
// at once and leaves the keys after it for the next read.
LineEnd read_input_line(std::string* line);

// True when standard output is a terminal.
bool out_is_terminal();

// The rows of the terminal on standard output; 0 when it is none or does
// not tell its size.
int terminal_rows();

// Takes keys from the terminal from now on, standard input being the log;
// with no terminal every key read sees the end of input.
void keys_from_terminal();

// Test seams: while a sink is set, output is appended to it as raw bytes
// instead of going to stdout; while keys are set, key reads and line
// input take from them and see end of input when they run out; while a
// date is set, it is today.
void out_capture(std::string* sink);
void key_script(const std::string* keys);
void date_script(const LocalDate* date);

// Test seam for the reads of every InputFile: while set, each read counts
// in reads, and a read that would reach byte fail_at or beyond fails with
// EIO instead.
struct ReadFault {
  unsigned long long fail_at = ~0ULL;
  std::atomic<int> reads{0};  // threads may share a file
};
void read_fault_script(ReadFault* fault);

#endif
