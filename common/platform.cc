#include "common/platform.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "common/terminal_text.h"

extern char** environ;

namespace {

// ---- output ----------------------------------------------------------

// Bytes held back until a flush: the reports write many small pieces, each
// a copy here, and a full buffer goes out in one write.
const size_t kHeldSize = 16384;
char held_bytes[kHeldSize];
size_t held_count = 0;
// True while the bytes go out as they are (no capture, no conversion) and
// the exit flush is registered: then out_write only copies.
bool plain_stream = false;
// The UTF-8 form of one piece on its way to a UTF-8 terminal.
std::string converted;
// Set by out_plain_text; kept to the very end, as the converter below.
PlainText* plain_text = nullptr;
// The errno of the first failed write to stdout, 0 while none failed.
int output_error = 0;

bool is_utf8_terminal(int fd) {
  if (!isatty(fd)) return false;
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

// The converter for a UTF-8 terminal, or null where the bytes go out as they are.
SjisToUtf8* terminal_converter() {
  // Kept to the very end: the exit flush still needs it.
  static SjisToUtf8* converter = is_utf8_terminal(STDOUT_FILENO) ? new SjisToUtf8 : nullptr;
  return converter;
}

// False with the errno in *error when the bytes could not all be written.
bool write_all(int fd, const char* data, size_t n, int* error) {
  while (n > 0) {
    ssize_t written = write(fd, data, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    data += written;
    n -= static_cast<size_t>(written);
  }
  return true;
}

// Writes n bytes to stdout unless a write failed before: after a failure
// the rest is dropped, the stream has lost bytes already.
void write_out(const char* bytes, size_t n) {
  if (output_error == 0) write_all(STDOUT_FILENO, bytes, n, &output_error);
}

// Holds n bytes for stdout: a buffer they do not fit in goes out first,
// and a piece larger than the whole buffer goes out at once.
void hold_bytes(const char* bytes, size_t n) {
  if (n > kHeldSize - held_count) {
    out_flush();
    if (n > kHeldSize) {
      write_out(bytes, n);
      return;
    }
  }
  std::memcpy(held_bytes + held_count, bytes, n);
  held_count += n;
}

void flush_at_exit() {
  if (plain_text != nullptr) {
    converted.clear();
    plain_text->finish(&converted);
    hold_bytes(converted.data(), converted.size());
  } else if (SjisToUtf8* converter = terminal_converter()) {
    converted.clear();
    converter->finish(&converted);
    hold_bytes(converted.data(), converted.size());
  }
  out_flush();
}

void register_exit_flush() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(flush_at_exit);
  }
}

// ---- keys ------------------------------------------------------------

std::string* capture_sink = nullptr;
ReadFault* read_fault = nullptr;
const LocalDate* scripted_date = nullptr;
const std::string* scripted_keys = nullptr;
size_t scripted_next = 0;

// Keys read ahead (by key_waiting, or the byte after a lone ESC), not yet taken.
std::deque<int> read_ahead;
bool input_ended = false;

const int kEscape = 27;
// How long a byte after ESC may take to count as part of a sequence;
// a terminal sends a sequence in one write, a person cannot type that fast.
const int kEscapeDelayMs = 50;

// Where keys come from: standard input, or the terminal when standard
// input is the log.
int key_fd = STDIN_FILENO;

struct termios saved_modes;
struct termios raw_modes;
volatile sig_atomic_t terminal_is_raw = 0;
// Set while the program waits in key mode: a resumed process enters it again.
volatile sig_atomic_t key_mode_wanted = 0;

// Sets raw_modes to modes with single unechoed keys.
void raw_mode_for(const struct termios& modes) {
  raw_modes = modes;
  raw_modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw_modes.c_cc[VMIN] = 1;
  raw_modes.c_cc[VTIME] = 0;
}

}  // namespace

void restore_terminal_modes() {
  if (terminal_is_raw) tcsetattr(key_fd, TCSANOW, &saved_modes);
  terminal_is_raw = 0;
}

namespace {

void restore_and_reraise(int sig) {
  restore_terminal_modes();
  signal(sig, SIG_DFL);
  raise(sig);
}

// Ctrl-Z: the shell gets its terminal back as it gave it, then the
// process stops as it would have without this handler.
void restore_and_stop(int) {
  int saved_errno = errno;
  if (terminal_is_raw) tcsetattr(key_fd, TCSANOW, &saved_modes);
  terminal_is_raw = 0;
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Here again after SIGCONT, or at once where the system discards the stop.
  signal(SIGTSTP, restore_and_stop);
  errno = saved_errno;
}

// fg: the key mode that was left for the shell comes back, taken afresh
// from the terminal's modes in case they were changed meanwhile.
void resume_key_mode(int) {
  int saved_errno = errno;
  if (key_mode_wanted && !terminal_is_raw && tcgetattr(key_fd, &saved_modes) == 0) {
    raw_mode_for(saved_modes);
    terminal_is_raw = 1;
    tcsetattr(key_fd, TCSANOW, &raw_modes);
  }
  errno = saved_errno;
}

const int kRestoreSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};
const int kHandledSignals = sizeof kRestoreSignals / sizeof kRestoreSignals[0];
struct sigaction previous_actions[kHandledSignals];
bool handler_installed[kHandledSignals];

void (*handler_of(int sig))(int) {
  if (sig == SIGTSTP) return restore_and_stop;
  if (sig == SIGCONT) return resume_key_mode;
  return restore_and_reraise;
}

// Switches a terminal's keyboard to single unechoed keys while waiting
// for one; signals still come from it.
class RawKeyboard {
 public:
  RawKeyboard() : active_(isatty(key_fd) && tcgetattr(key_fd, &saved_modes) == 0) {
    if (!active_) return;
    install_handlers();
    raw_mode_for(saved_modes);
    key_mode_wanted = 1;
    terminal_is_raw = 1;
    tcsetattr(key_fd, TCSANOW, &raw_modes);
  }
  ~RawKeyboard() {
    if (!active_) return;
    key_mode_wanted = 0;
    tcsetattr(key_fd, TCSANOW, &saved_modes);
    terminal_is_raw = 0;
    remove_handlers();
  }
  RawKeyboard(const RawKeyboard&) = delete;
  RawKeyboard& operator=(const RawKeyboard&) = delete;
  // True when the keys come from a terminal in key mode.
  bool active() const { return active_; }

 private:
  static void install_handlers() {
    for (int i = 0; i < kHandledSignals; ++i) {
      struct sigaction action;
      std::memset(&action, 0, sizeof action);
      action.sa_handler = handler_of(kRestoreSignals[i]);
      sigemptyset(&action.sa_mask);
      handler_installed[i] = false;
      struct sigaction old;
      if (sigaction(kRestoreSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
      if (sigaction(kRestoreSignals[i], &action, &previous_actions[i]) == 0) handler_installed[i] = true;
    }
  }
  static void remove_handlers() {
    for (int i = 0; i < kHandledSignals; ++i)
      if (handler_installed[i]) sigaction(kRestoreSignals[i], &previous_actions[i], nullptr);
  }

  bool active_;
};

// Reads one byte; -1 at end of input or on an error that ends it.
int read_byte() {
  if (scripted_keys != nullptr) {
    if (scripted_next < scripted_keys->size()) return static_cast<unsigned char>((*scripted_keys)[scripted_next++]);
    return -1;
  }
  unsigned char c;
  for (;;) {
    ssize_t n = read(key_fd, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    input_ended = true;
    return -1;
  }
}

// Waits at most ms for a byte; -1 when none comes in time or input ends.
int read_byte_within(int ms) {
  if (scripted_keys != nullptr) return read_byte();  // a script's keys are all there at once
  struct pollfd fd = {key_fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&fd, 1, ms);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 ? read_byte() : -1;
}

// The key that starts with byte c (-1: none). The bytes of an escape
// sequence that follow ESC at once (CSI: '[', parameters, one final byte
// 0x40..0x7E; SS3: 'O' and one byte) are read whole and answer
// kKeySequence; a lone ESC answers ESC.
int read_key_from(int c) {
  if (c != kEscape) return c;
  int next = read_byte_within(kEscapeDelayMs);
  if (next == '[') {
    int b;
    do {
      b = read_byte_within(kEscapeDelayMs);
    } while (b >= 0x20 && b <= 0x3F);
    if (b >= 0 && (b < 0x40 || b > 0x7E)) read_ahead.push_back(b);  // no part of a sequence: a key of its own
    return kKeySequence;
  }
  if (next == 'O') {
    read_byte_within(kEscapeDelayMs);
    return kKeySequence;
  }
  if (next >= 0) read_ahead.push_back(next);
  return kEscape;
}

// Keeps a key that key_waiting read for the next read; false for none.
bool hold_key(int key) {
  if (key < 0) return false;
  read_ahead.push_front(key);  // before a byte that read_key left behind it
  return true;
}

// The next byte of line input: read-ahead keys first.
int next_input_byte() {
  if (!read_ahead.empty()) {
    int c = read_ahead.front();
    read_ahead.pop_front();
    return c;
  }
  return input_ended ? -1 : read_byte();
}

}  // namespace

void out_capture(std::string* sink) {
  capture_sink = sink;
  plain_stream = false;  // until hold_output looks again
}

void date_script(const LocalDate* date) { scripted_date = date; }

void read_fault_script(ReadFault* fault) { read_fault = fault; }

void key_script(const std::string* keys) {
  scripted_keys = keys;
  scripted_next = 0;
  read_ahead.clear();
  input_ended = false;
}

namespace {

// Holds bytes for standard output, converted for a UTF-8 terminal when
// they are Shift-JIS.
void hold_output(const char* bytes, size_t n, bool shift_jis) {
  if (capture_sink != nullptr) {
    capture_sink->append(bytes, n);
    return;
  }
  register_exit_flush();
  if (plain_text != nullptr) {
    if (shift_jis) {
      converted.clear();
      plain_text->convert(bytes, n, &converted);
      hold_bytes(converted.data(), converted.size());
    } else {
      hold_bytes(bytes, n);
    }
    return;
  }
  SjisToUtf8* converter = terminal_converter();
  plain_stream = converter == nullptr;
  if (shift_jis && converter != nullptr) {
    converted.clear();
    converter->convert(bytes, n, &converted);
    hold_bytes(converted.data(), converted.size());
  } else {
    hold_bytes(bytes, n);
  }
}

}  // namespace

void out_write(const char* bytes, size_t n) {
  // The common case, a row's piece on its way out as it is: one copy.
  if (plain_stream && n <= kHeldSize - held_count) {
    std::memcpy(held_bytes + held_count, bytes, n);
    held_count += n;
    return;
  }
  hold_output(bytes, n, true);
}

void out_plain_text() {
  if (plain_text == nullptr) plain_text = new PlainText;
  plain_stream = false;
}

void out_flush() {
  write_out(held_bytes, held_count);
  held_count = 0;
}

int out_close(const char* program) {
  if (capture_sink != nullptr) return 0;
  flush_at_exit();
  if (output_error == 0) return 0;
  std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(output_error));
  return 1;
}

bool out_failed() { return output_error != 0; }

void out_write_verbatim(const std::string& bytes) { hold_output(bytes.data(), bytes.size(), false); }

void err_write(const std::string& sjis) {
  int ignored = 0;
  if (!is_utf8_terminal(STDERR_FILENO)) {
    write_all(STDERR_FILENO, sjis.data(), sjis.size(), &ignored);
    return;
  }
  std::string text = sjis_to_utf8(sjis);
  write_all(STDERR_FILENO, text.data(), text.size(), &ignored);
}

int key_read() {
  // After the end of input every answer comes at once and no prompt waits
  // on the screen: the held bytes go out when the buffer fills, not at
  // every page of a report.
  if (read_ahead.empty() && input_ended) return -1;
  if (!read_ahead.empty() || scripted_keys != nullptr) {
    out_flush();
    if (!read_ahead.empty()) return next_input_byte();
    return read_key_from(read_byte());
  }
  // Keys first, then the prompt: a key typed as soon as the prompt shows
  // must not be echoed by a terminal still in line mode.
  RawKeyboard raw;
  out_flush();
  return read_key_from(read_byte());
}

bool key_waiting() {
  if (!read_ahead.empty()) return true;
  if (input_ended) return false;
  if (scripted_keys != nullptr) return hold_key(read_key_from(read_byte()));
  RawKeyboard raw;
  out_flush();
  return hold_key(read_key_from(read_byte_within(0)));
}

int ending_signal(int status) {
  if (status >= 0x100) return status & 0xFF;
  // A shell that ran the program itself reports its death as 128 + n.
  if (status > 128 && status < 128 + NSIG) return status - 128;
  return 0;
}

const char* signal_text(int sig) { return strsignal(sig); }

namespace {

// Echoes typed bytes as the terminal would, to the terminal itself.
void echo(const char* bytes, size_t n) {
  int ignored = 0;
  write_all(key_fd, bytes, n, &ignored);
}

// The bytes of the last character of a line typed on a terminal: one, or
// a whole UTF-8 character where the terminal says it types UTF-8.
size_t last_character_size(const std::string& line, bool utf8) {
  size_t n = 1;
  if (utf8)
    while (n < line.size() && (static_cast<unsigned char>(line[line.size() - n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Line input typed on a terminal in key mode: text is stored and echoed,
// the erase and kill keys edit, and an arrow's or a function key's escape
// sequence, or any other control key, is dropped without a trace.
LineEnd edit_terminal_line(std::string* line, const struct termios& modes) {
  const bool utf8 = (modes.c_iflag & IUTF8) != 0;
  const int erase = modes.c_cc[VERASE];
  const int kill_line = modes.c_cc[VKILL];
  const int end_of_file = modes.c_cc[VEOF];
  for (;;) {
    int c = next_input_byte();
    if (c < 0) return line->empty() ? LineEnd::kEndOfInput : LineEnd::kLine;
    int key = read_key_from(c);
    if (key == kKeySequence) continue;  // also what a disabled editing key is set to
    if (key == '\n' || key == '\r' || key == kEscape) {
      // What follows starts on a line of its own either way.
      echo("\n", 1);
      return key == kEscape ? LineEnd::kEscape : LineEnd::kLine;
    }
    if (key == erase || key == 0x7F || key == '\b') {
      if (line->empty()) continue;
      line->resize(line->size() - last_character_size(*line, utf8));
      echo("\b \b", 3);
    } else if (key == kill_line) {
      for (; !line->empty(); line->resize(line->size() - last_character_size(*line, utf8))) echo("\b \b", 3);
    } else if (key == end_of_file) {
      if (!line->empty()) continue;
      input_ended = true;
      return LineEnd::kEndOfInput;
    } else if (key >= 0x20 || key == '\t') {
      char byte = static_cast<char>(key);
      line->push_back(byte);
      echo(&byte, 1);
    }
  }
}

}  // namespace

LineEnd read_input_line(std::string* line) {
  line->clear();
  if (scripted_keys == nullptr && !input_ended) {
    // Key mode first, then the prompt: what is typed as soon as the prompt
    // shows must reach the editor, not a terminal still in line mode.
    RawKeyboard raw;
    out_flush();
    if (raw.active()) return edit_terminal_line(line, saved_modes);
  }
  out_flush();
  int c = next_input_byte();
  if (c < 0) return LineEnd::kEndOfInput;
  while (c >= 0 && c != '\n') {
    // Keys from a pipe give a line up at a lone ESC as typed ones do; an
    // escape sequence stays in the line as it came.
    if (c == kEscape) {
      int next = read_ahead.empty() ? read_byte_within(kEscapeDelayMs) : next_input_byte();
      if (next != '[' && next != 'O') {
        if (next >= 0) read_ahead.push_front(next);
        return LineEnd::kEscape;
      }
      line->push_back(static_cast<char>(c));
      c = next;
    }
    line->push_back(static_cast<char>(c));
    c = next_input_byte();
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return LineEnd::kLine;
}

bool out_is_terminal() { return capture_sink == nullptr && isatty(STDOUT_FILENO); }

int terminal_rows() {
  struct winsize size;
  if (!out_is_terminal() || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_row;
}

void keys_from_terminal() {
  if (scripted_keys != nullptr) return;
  int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) {
    key_fd = fd;
  } else {
    input_ended = true;  // no keyboard: every pause passes as at end of input
  }
}

LocalDate local_today() {
  if (scripted_date != nullptr) return *scripted_date;
  std::time_t now = std::time(nullptr);
  struct tm parts;
  localtime_r(&now, &parts);
  return LocalDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_wday};
}

unsigned file_attributes(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0) return kFileNotFound;
  unsigned attributes = S_ISDIR(info.st_mode) ? kAttrDirectory : kAttrArchive;
  if ((info.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  return attributes;
}

std::string missing_path_reason(const char* path) {
  struct stat info;
  if (stat(path, &info) == 0) return std::string();
  return std::strerror(errno);
}

bool file_readable(const char* path) {
  unsigned attributes = file_attributes(path);
  return attributes != kFileNotFound && (attributes & kAttrDirectory) == 0 && read_file_at(path, 0, nullptr, 0) >= 0;
}

void keep_freed_memory() {
#ifdef __GLIBC__
  // One heap for all threads: each thread's own heap would be cut out of a
  // fresh mapping, and the cutting unmaps, as trimming does.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // The largest value the heap allows: tables that grow come from the heap.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  // And the heap grows in steps of a megabyte, not of 128 KiB: untouched,
  // the step costs no memory.
  mallopt(M_TOP_PAD, 1024 * 1024);
#endif
}

void small_thread_stacks(size_t bytes) {
#ifdef __GLIBC__
  pthread_attr_t attributes;
  if (pthread_getattr_default_np(&attributes) != 0) return;
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_setattr_default_np(&attributes);
  pthread_attr_destroy(&attributes);
#else
  (void)bytes;
#endif
}

namespace {

// The CPUs that the cgroup v2 quota of this process allows, rounded up;
// 0 when no quota is set or none can be read.
int cgroup_cpus() {
  std::ifstream groups("/proc/self/cgroup");
  std::string line;
  std::string path;
  while (std::getline(groups, line))
    if (line.compare(0, 3, "0::") == 0) path = line.substr(3);
  if (path.empty()) return 0;
  std::ifstream limit("/sys/fs/cgroup" + (path == "/" ? std::string() : path) + "/cpu.max");
  std::string quota;
  long long period = 0;
  if (!(limit >> quota >> period) || quota == "max" || period <= 0) return 0;
  long long allowed = std::atoll(quota.c_str());
  if (allowed <= 0) return 0;
  long long cpus = (allowed + period - 1) / period;
  return cpus > INT_MAX ? INT_MAX : static_cast<int>(cpus);
}

}  // namespace

int usable_cpus() {
  cpu_set_t set;
  int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  int quota = cgroup_cpus();
  if (quota > 0 && quota < cpus) cpus = quota;
  return cpus < 1 ? 1 : cpus;
}

InputFile::~InputFile() {
  if (fd_ >= 0) close(fd_);
}

bool InputFile::open(const char* path, std::string* error) {
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) *error = std::strerror(errno);
  return fd_ >= 0;
}

namespace {

// The count a read returns, tried again after a signal; -1 with the
// system's reason in *error. A read of n bytes at offset first asks the
// test seam.
template <typename Read>
long count_read(Read read, unsigned long long offset, size_t n, std::string* error) {
  if (read_fault != nullptr) {
    ++read_fault->reads;
    if (n > 0 && offset + n > read_fault->fail_at) {
      *error = std::strerror(EIO);
      return -1;
    }
  }
  for (;;) {
    ssize_t got = read();
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) {
      *error = std::strerror(errno);
      return -1;
    }
  }
}

}  // namespace

bool InputFile::open_standard_input(std::string* error) {
  fd_ = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd_ < 0) *error = std::strerror(errno);
  return fd_ >= 0;
}

long InputFile::read(char* dest, size_t n, std::string* error) {
  unsigned long long offset = 0;
  if (read_fault != nullptr) offset = static_cast<unsigned long long>(lseek(fd_, 0, SEEK_CUR));
  return count_read([&] { return ::read(fd_, dest, n); }, offset, n, error);
}

long InputFile::read_at(unsigned long long offset, char* dest, size_t n, std::string* error) const {
  return count_read([&] { return pread(fd_, dest, n, static_cast<off_t>(offset)); }, offset, n, error);
}

unsigned long long InputFile::size() const {
  struct stat status;
  if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  return static_cast<unsigned long long>(status.st_size);
}

long read_file_at(const char* path, long offset, char* dest, size_t n) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  size_t got = 0;
  while (got < n) {
    ssize_t r = pread(fd, dest + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  close(fd);
  return static_cast<long>(got);
}

std::string own_executable_path() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  return std::string(buf, static_cast<size_t>(n));
}

int run_and_wait(const std::string& path, const std::vector<std::string>& argv, int* spawn_error) {
  out_flush();
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child owns the keyboard while it runs; ^C is its, not the menu's.
  struct sigaction ignore, old_int, old_quit;
  std::memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  if (old_int.sa_handler != SIG_IGN) sigaddset(&defaults, SIGINT);
  if (old_quit.sa_handler != SIG_IGN) sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  // A child killed in raw mode cannot put the terminal back; the menu does.
  struct termios modes;
  bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &modes) == 0;

  pid_t pid;
  int rc = posix_spawn(&pid, path.c_str(), nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  int result = -1;
  if (rc != 0) {
    if (spawn_error != nullptr) *spawn_error = rc;
  } else {
    if (spawn_error != nullptr) *spawn_error = 0;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result = WIFEXITED(status) ? WEXITSTATUS(status) : 0x100 | WTERMSIG(status);
  }
  if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return result;
}
