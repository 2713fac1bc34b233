// The terminal: key reads with escape sequences read whole, its modes
// while a key is awaited, suspend and resume, line input, its size.
#ifndef DAVO_COMMON_PLATFORM_TERMINAL_H
#define DAVO_COMMON_PLATFORM_TERMINAL_H

#include <string>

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

// The rows of the terminal on standard output; 0 when it is none or does
// not tell its size.
int terminal_rows();
// Its columns, the same way.
int terminal_columns();

// True when keys are read from a terminal (standard input, or the
// terminal itself while the log is standard input).
bool keys_from_a_terminal();

// What broke into a key wait.
enum class WaitBreak {
  kResized,  // SIGWINCH: the window changed its size
  kResumed,  // SIGCONT: fg took the program up again
};

// While set, a key wait on a terminal that SIGWINCH or SIGCONT breaks
// into calls redraw with the reason, sends what it wrote, and waits on;
// never while standard output is no terminal. Null: no redraw.
void key_wait_redraw(void (*redraw)(WaitBreak why));

// Takes keys from the terminal from now on, standard input being the log;
// with no terminal every key read sees the end of input.
void keys_from_terminal();

// Test seam: while keys are set, key reads and line input take from them
// and see end of input when they run out.
void key_script(const std::string* keys);

#endif
