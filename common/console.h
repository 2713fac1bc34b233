// Console output, attributes, cursor, keys, pause prompts and the paging
// budget of the reports.
#ifndef DAVO_COMMON_CONSOLE_H
#define DAVO_COMMON_CONSOLE_H

#include <cstdint>

#include "common/platform/output.h"

// Set to 1 when a pause prompt is answered with ESC; never cleared.
extern int stop_requested;
// Lines on the screen (the "-L" option), a 16-bit signed field as designed.
extern int16_t screen_lines;
// 1 when every report must fit one screen ("-L" with 'x').
extern int one_screen;
// A row of the hardware table: 0 MSDOS, 1 DOS_V, 2 PC_98.
extern int hardware_kind;

// The escape key.
constexpr int kKeyEsc = 27;

// Thrown by a pause of the reports that q or Q answers from a terminal:
// the run ends there, its prompt erased, whatever was still to print.
struct RunQuit {};

// The text writers below (con_puts to con_putfield, and the arguments of
// out_printf) may carry data: on a terminal its control bytes show as
// substitutes (see out_write_data). The program's own sequences and line
// ends go through the others as they are.

// Writes one byte of the program's own.
void con_putc(int c);
// Writes text without a line end; returns 0.
int con_puts(const char* text);
// Writes the program's own text as it stands, line ends and all.
void con_put_own(const char* text);
// Writes a file or directory name, or a command line: as UTF-8 when it is
// well-formed UTF-8, else as Shift-JIS (see out_write_name).
void con_put_name(const char* text);
// Writes text and CR LF; returns text.
const char* con_putline(const char* text);
// Writes CR LF.
void con_newline();
// Writes text, then clear-to-end-of-line, CR and LF.
void con_putline_eol(const char* text);
// Writes margin, then text with clear-to-end-of-line, CR and LF.
void con_margin_line(const char* margin, const char* text);
// Writes the byte count times.
void con_repeat(int count, int c);
// Writes exactly width bytes: text cut or padded with spaces; a two-byte
// character split by the cut becomes a space.
void con_putfield(const char* text, int width);
// Stores the width bytes that con_putfield writes at dest, without a NUL
// (none when width <= 0); returns the byte after them.
char* con_field_into(char* dest, const char* text, int width);
// Sends ESC[nnm.
void con_attr(int attribute);
// con_attr of a colour, unless NO_COLOR (set and not empty) keeps colours off.
void con_colour(int attribute);
// Sends the colour of the slot for the current hardware, if it has one.
void con_hwattr(int slot);
// Sends ESC[rr;ccH.
void con_locate(int column, int row);
// From now on: text for a file or a pager (UTF-8, no escape sequence)
// and no pause, which neither waits nor shows its prompt.
void con_plain_text();
// From now on every pause shows its prompt but waits for no key, and the
// first says notice on stderr: the keys come from a terminal that does
// not show the output.
void con_pauses_unseen(const char* notice);
// From now on, on a terminal, each pause takes the window again: its rows
// become the screen lines when screen_lines_from_window ("-L" gave none),
// and a window under 80 columns has the pages count screen rows.
void con_follow_window(bool screen_lines_from_window);
// Erases the screen; on a terminal the cursor then goes to the top-left
// corner, where the consoles of the design put it with the erase.
void con_clear_screen();
// On a terminal, CR LF: what follows starts on a line of its own.
void con_fresh_line();
// The screen lines of the window on standard output: its rows - 1, or 24
// for no terminal, an unknown size or a window under 10 rows.
int16_t window_screen_lines();
// Waits for a key and returns it; CR (13) at end of input.
int con_getkey();
// 255 when a key is waiting, else 0.
int con_keywaiting();
// A waiting key, or 0 at once.
int con_pollkey();

// Formatted print to the same stream as the console routines: the format
// is the program's own text, what its conversions make is data.
void out_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same where what the conversions make are names (see con_put_name).
void out_printf_names(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same to standard error, where what the conversions make (paths,
// arguments) are names.
void err_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The push-any-key prompt between two bars of the byte bar, a key, then
// CR and (unless one_screen) LF; returns the key.
int push_any_key_prompt(int bar);
// The pause between reports, with bars of '='; ESC sets stop_requested,
// q or Q from a terminal throws RunQuit.
void pause_push_any_key();
// The pause when a report page is full; ends with CR only, or, in a
// window narrower than its prompt, erases every row of it. Its keys act
// as those of pause_push_any_key.
void pause_press_any_key();
// Cursor to the top-left corner in one-screen mode.
void report_home();
// Rows on a report's first page.
int first_page_rows();

// Counts the rows of a paged report down and pauses when a page is full;
// in a window narrower than the design's 80 columns a page is full when
// another row would not fit it, each line counted as the screen rows it takes.
class PageBudget {
 public:
  // more_heading_lines: lines above the first row beyond the design's four
  // (a title and three headings), which its first page leaves room for.
  explicit PageBudget(int more_heading_lines = 0);
  // True while another row may be printed: not after a failed write,
  // which would lose it.
  bool more() const { return left_ > 0 && !out_failed(); }
  // Counts one printed row; pauses at the end of a page.
  void row_printed();

 private:
  void wrapped_row_printed();

  int left_;
  int rows_before_;  // the screen rows counted when the last row began
};

#endif
