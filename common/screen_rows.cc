#include "common/screen_rows.h"

#include "common/terminal_text.h"

namespace {

const unsigned char kEscape = 27;

}  // namespace

void ScreenRows::start(int columns) {
  columns_ = columns > 0 ? columns : 0;
  column_ = 0;
  rows_ = 0;
  state_ = State::kText;
}

void ScreenRows::put(int width) {
  // A terminal keeps the cursor on a full row until the next character,
  // which it puts on the next row; so does a wide one that would not fit.
  if (column_ + width > columns_) {
    ++rows_;
    column_ = 0;
  }
  column_ += width;
}

void ScreenRows::feed(const char* bytes, size_t n) {
  if (columns_ == 0) return;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    switch (state_) {
      case State::kEscape:
        state_ = c == '[' ? State::kSequence : State::kText;
        continue;
      case State::kSequence:
        if (c >= 0x40 && c <= 0x7E) state_ = State::kText;
        continue;
      case State::kSecondByte:
        state_ = State::kText;
        continue;
      case State::kText:
        break;
    }
    if (c == kEscape) {
      state_ = State::kEscape;
    } else if (c == '\r') {
      column_ = 0;
    } else if (c == '\n') {
      // A terminal's output settings make it CR LF.
      ++rows_;
      column_ = 0;
    } else if (c == '\b') {
      if (column_ > 0) --column_;
    } else if (c == '\t') {
      put(8 - column_ % 8);
    } else if (is_control_byte(c)) {
      // no mark on the screen
    } else if (is_cp932_lead_byte(c)) {
      put(2);
      state_ = State::kSecondByte;
    } else {
      put(1);
    }
  }
}

int rows_of_width(int width, int columns) {
  if (columns <= 0 || width <= columns) return 1;
  return (width + columns - 1) / columns;
}
