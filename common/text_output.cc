#include "common/text_output.h"

#include "common/platform/charset.h"
#include "common/platform/output.h"
#include "common/terminal_text.h"

namespace {

// True once the bytes are known to go out as they are (a file or a pipe):
// then out_write only holds them.
bool as_they_are = false;
// The UTF-8 form of one piece on its way to a UTF-8 terminal.
std::string converted;
// Set by out_plain_text; kept to the very end, as the converter below.
PlainText* plain_text = nullptr;

// True when the locale's terminal types UTF-8; asked once.
bool locale_is_utf8() {
  static const bool utf8 = locale_charset() == LocaleCharset::kUtf8;
  return utf8;
}

// The converter for a UTF-8 terminal, or null where the bytes go out as they are.
SjisToUtf8* terminal_converter() {
  // Kept to the very end: the exit flush still needs it.
  static SjisToUtf8* converter = out_is_terminal() && locale_is_utf8() ? new SjisToUtf8 : nullptr;
  return converter;
}

// True when stdout is a terminal of another character set than UTF-8
// (CP932): the bytes go out as they are, but not the control bytes of data.
bool other_terminal() {
  static const bool other = out_is_terminal() && terminal_converter() == nullptr;
  return other;
}

// Hands on the replacement for a lead byte that the stream ended with.
void finish_stream() {
  if (out_captured()) return;
  converted.clear();
  if (plain_text != nullptr)
    plain_text->finish(&converted);
  else if (SjisToUtf8* converter = terminal_converter())
    converter->finish(&converted);
  out_hold(converted.data(), converted.size());
}

// Holds bytes for standard output, converted for a UTF-8 terminal when
// they are Shift-JIS; on a terminal and in plain text the control bytes
// of data show as their substitutes.
void hold_output(const char* bytes, size_t n, bool shift_jis, bool from_data) {
  if (out_captured()) {
    out_hold(bytes, n);
    return;
  }
  out_at_end(finish_stream);
  converted.clear();
  if (plain_text != nullptr) {
    if (!shift_jis) {
      out_hold(bytes, n);
      return;
    }
    plain_text->convert(bytes, n, &converted, from_data);
  } else if (SjisToUtf8* converter = terminal_converter()) {
    if (!shift_jis) {
      out_hold(bytes, n);
      return;
    }
    converter->convert(bytes, n, &converted, from_data);
  } else if (other_terminal()) {
    if (!from_data) {
      out_hold(bytes, n);
      return;
    }
    substitute_controls(bytes, n, kControlSubstituteCp932, &converted);
  } else {
    as_they_are = true;
    out_hold(bytes, n);
    return;
  }
  out_hold(converted.data(), converted.size());
}

}  // namespace

void out_write(const char* bytes, size_t n) {
  if (as_they_are)
    out_hold(bytes, n);
  else
    hold_output(bytes, n, true, false);
}

void out_write_data(const char* bytes, size_t n) {
  if (as_they_are)
    out_hold(bytes, n);
  else
    hold_output(bytes, n, true, true);
}

void out_plain_text() {
  if (plain_text == nullptr) plain_text = new PlainText;
  as_they_are = false;
}

void out_write_verbatim(const std::string& bytes) { hold_output(bytes.data(), bytes.size(), false, false); }

void err_write(const std::string& sjis, bool from_data) {
  if (!err_is_terminal() || !locale_is_utf8()) {
    err_write_bytes(sjis.data(), sjis.size(), from_data);
    return;
  }
  SjisToUtf8 converter;
  std::string text;
  converter.convert(sjis.data(), sjis.size(), &text, from_data);
  converter.finish(&text);
  err_put(text.data(), text.size());
}

void err_write_bytes(const char* bytes, size_t n, bool from_data) {
  if (!from_data || !err_is_terminal()) {
    err_put(bytes, n);
    return;
  }
  std::string shown;
  substitute_controls(bytes, n, locale_is_utf8() ? kControlSubstitute : kControlSubstituteCp932, &shown);
  err_put(shown.data(), shown.size());
}

void PlainText::convert(const char* bytes, size_t n, std::string* out, bool from_data) {
  const size_t from = out->size();
  if (from_data) {
    utf8_.convert(bytes, n, out, true);
    hold_spaces(out, from);
    return;
  }
  const char kEsc = '\033';
  kept_.clear();
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (escape_state_ == 1) {
      escape_state_ = c == '[' ? 2 : 0;  // any other byte is a two-byte sequence's last
    } else if (escape_state_ == 2) {
      if (c >= 0x40 && c <= 0x7E) escape_state_ = 0;  // the final byte
    } else if (c == kEsc) {
      escape_state_ = 1;
    } else if (c != '\r') {
      kept_.push_back(static_cast<char>(c));
    }
  }
  utf8_.convert(kept_.data(), kept_.size(), out);
  hold_spaces(out, from);
}

void PlainText::finish(std::string* out) {
  const size_t from = out->size();
  utf8_.finish(out);
  hold_spaces(out, from);
  held_spaces_ = 0;
}

void PlainText::hold_spaces(std::string* out, size_t from) {
  // The templates pad their lines to the column of a terminal's screen;
  // in a file the padding is only noise at every line end.
  if (out->find(' ', from) == std::string::npos && held_spaces_ == 0) return;
  appended_.assign(*out, from, std::string::npos);
  out->resize(from);
  for (char c : appended_) {
    if (c == ' ') {
      ++held_spaces_;
      continue;
    }
    if (c != '\n') out->append(held_spaces_, ' ');
    held_spaces_ = 0;
    out->push_back(c);
  }
}

