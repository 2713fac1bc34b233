// The screen rows that console output takes in a window of a given width:
// what the paging of a report counts in a window too narrow for its lines.
#ifndef DAVO_COMMON_SCREEN_ROWS_H
#define DAVO_COMMON_SCREEN_ROWS_H

#include <cstddef>

// Follows the cursor through Shift-JIS bytes with escape sequences as a
// terminal of some columns shows them: a character that does not fit on
// the row goes to the next, a line feed starts the next.
class ScreenRows {
 public:
  // Starts counting in a window of columns (0: counts nothing).
  void start(int columns);
  // Counts the rows that bytes move the cursor down.
  void feed(const char* bytes, size_t n);
  // The rows the cursor moved down since start() or restart().
  int rows() const { return rows_; }
  // Counts from 0 again, the cursor where it is.
  void restart() { rows_ = 0; }
  // True while counting.
  bool on() const { return columns_ > 0; }
  // The window's columns, 0 while not counting.
  int columns() const { return columns_; }

 private:
  void put(int width);

  enum class State { kText, kEscape, kSequence, kSecondByte };
  int columns_ = 0;
  int column_ = 0;
  int rows_ = 0;
  State state_ = State::kText;
};

// Rows of at least one screen row that a line of width columns takes.
int rows_of_width(int width, int columns);

#endif
