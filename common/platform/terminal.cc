#include "common/platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "common/platform/output.h"
#include "common/platform/write_all.h"

namespace {

// The test seam's keys, null while keys come from the terminal.
const std::string* scripted_keys = nullptr;
size_t scripted_next = 0;

// Keys read ahead (by key_waiting, or the byte after a lone ESC), not yet
// taken: at most two at once, a key that key_waiting holds and the byte
// that came after its ESC. A fixed ring, so that nothing is allocated
// before main, where no out-of-memory handler is there to catch it.
class ReadAhead {
 public:
  bool empty() const { return count_ == 0; }
  int front() const { return keys_[first_]; }
  void pop_front() {
    first_ = (first_ + 1) % kRoom;
    --count_;
  }
  void push_front(int key) {
    first_ = (first_ + kRoom - 1) % kRoom;
    keys_[first_] = key;
    ++count_;
  }
  void push_back(int key) { keys_[(first_ + count_++) % kRoom] = key; }
  void clear() { count_ = 0; }

 private:
  static constexpr size_t kRoom = 4;
  int keys_[kRoom] = {};
  size_t first_ = 0;
  size_t count_ = 0;
};
ReadAhead read_ahead;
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
// Set by SIGWINCH and SIGCONT during a key wait, for its redraw.
volatile sig_atomic_t window_resized = 0;
volatile sig_atomic_t resumed = 0;
void (*wait_redraw)(WaitBreak) = nullptr;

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
  resumed = 1;
  if (key_mode_wanted && !terminal_is_raw && tcgetattr(key_fd, &saved_modes) == 0) {
    raw_mode_for(saved_modes);
    terminal_is_raw = 1;
    tcsetattr(key_fd, TCSANOW, &raw_modes);
  }
  errno = saved_errno;
}

void note_resize(int) { window_resized = 1; }

const int kKeyWaitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
const int kHandledSignals = sizeof kKeyWaitSignals / sizeof kKeyWaitSignals[0];
struct sigaction previous_actions[kHandledSignals];
bool handler_installed[kHandledSignals];

void (*handler_of(int sig))(int) {
  if (sig == SIGTSTP) return restore_and_stop;
  if (sig == SIGCONT) return resume_key_mode;
  if (sig == SIGWINCH) return note_resize;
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
    // Only the signals of this wait count for its redraw.
    window_resized = 0;
    resumed = 0;
    for (int i = 0; i < kHandledSignals; ++i) {
      struct sigaction action;
      std::memset(&action, 0, sizeof action);
      action.sa_handler = handler_of(kKeyWaitSignals[i]);
      sigemptyset(&action.sa_mask);
      handler_installed[i] = false;
      struct sigaction old;
      if (sigaction(kKeyWaitSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
      if (sigaction(kKeyWaitSignals[i], &action, &previous_actions[i]) == 0) handler_installed[i] = true;
    }
  }
  static void remove_handlers() {
    for (int i = 0; i < kHandledSignals; ++i)
      if (handler_installed[i]) sigaction(kKeyWaitSignals[i], &previous_actions[i], nullptr);
  }

  bool active_;
};

// Redraws for each signal that broke into the key wait since the last look.
void redraw_after_signals() {
  bool resized = window_resized != 0, resumed_now = resumed != 0;
  window_resized = 0;
  resumed = 0;
  if (wait_redraw == nullptr || !key_mode_wanted || !out_is_terminal()) return;
  if (resized) wait_redraw(WaitBreak::kResized);
  if (resumed_now) wait_redraw(WaitBreak::kResumed);
  if (resized || resumed_now) out_flush();
}

// Reads one byte; -1 at end of input or on an error that ends it.
int read_byte() {
  if (scripted_keys != nullptr) {
    if (scripted_next < scripted_keys->size()) return static_cast<unsigned char>((*scripted_keys)[scripted_next++]);
    return -1;
  }
  unsigned char c;
  // The signals of a redraw are let in only while the wait sleeps, so that
  // none can come between the look at them and the wait.
  sigset_t redraw_signals, outside;
  sigemptyset(&redraw_signals);
  sigaddset(&redraw_signals, SIGCONT);
  sigaddset(&redraw_signals, SIGWINCH);
  for (;;) {
    sigprocmask(SIG_BLOCK, &redraw_signals, &outside);
    redraw_after_signals();
    struct pollfd fd = {key_fd, POLLIN, 0};
    int ready = ppoll(&fd, 1, nullptr, &outside);
    sigprocmask(SIG_SETMASK, &outside, nullptr);
    if (ready < 0 && errno == EINTR) continue;
    ssize_t n = read(key_fd, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    input_ended = true;
    return -1;
  }
}

// Waits for a byte until ms after the call, made as the byte before it
// (the ESC first) came; -1 when none comes in time or input ends. A signal
// leaves the deadline where it was: while a window edge is dragged,
// SIGWINCH after SIGWINCH must not hold a lone ESC back.
int read_byte_within(int ms) {
  if (scripted_keys != nullptr) return read_byte();  // a script's keys are all there at once
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  struct pollfd fd = {key_fd, POLLIN, 0};
  for (;;) {
    const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const struct timespec wait = {static_cast<time_t>(seconds.count()),
                                  static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    int ready = ppoll(&fd, 1, &wait, nullptr);
    if (ready > 0) return read_byte();
    if (ready == 0 || errno != EINTR) return -1;
  }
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

void key_script(const std::string* keys) {
  scripted_keys = keys;
  scripted_next = 0;
  read_ahead.clear();
  input_ended = false;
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

namespace {

bool window_size(struct winsize* size) {
  return out_is_terminal() && ioctl(STDOUT_FILENO, TIOCGWINSZ, size) == 0;
}

}  // namespace

int terminal_rows() {
  struct winsize size;
  return window_size(&size) ? size.ws_row : 0;
}

int terminal_columns() {
  struct winsize size;
  return window_size(&size) ? size.ws_col : 0;
}

bool keys_from_a_terminal() { return scripted_keys == nullptr && !input_ended && isatty(key_fd); }

void key_wait_redraw(void (*redraw)(WaitBreak why)) { wait_redraw = redraw; }

void keys_from_terminal() {
  if (scripted_keys != nullptr) return;
  int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) {
    key_fd = fd;
  } else {
    input_ended = true;  // no keyboard: every pause passes as at end of input
  }
}

