#include "common/text_output.h"

#include "common/platform/charset.h"
#include "common/platform/output.h"
#include "common/shown_text.h"

namespace {

// True once the bytes are known to go out as they are (a file or a pipe):
// then out_write only holds them.
bool as_they_are = false;
// What one piece becomes on its way to a terminal or to plain text.
std::string converted;
// Set by out_plain_text; kept to the very end, as the converter below.
PlainText* plain_text = nullptr;

// The character set that a terminal of the locale is sent: UTF-8 for a
// locale whose set cannot show Japanese (C, POSIX, ASCII, ISO 8859), since
// the terminal almost always takes UTF-8 then.
Charset terminal_charset() {
  static const Charset charset = [] {
    switch (locale_charset()) {
      case LocaleCharset::kCp932: return Charset::kCp932;
      case LocaleCharset::kEucJp: return Charset::kEucJp;
      case LocaleCharset::kUtf8:
      case LocaleCharset::kOther: break;
    }
    return Charset::kUtf8;
  }();
  return charset;
}

// The converter for standard output on a terminal, or null where the
// bytes go out as they are.
ShownText* terminal_text() {
  // Kept to the very end: the exit flush still needs it.
  static ShownText* shown = out_is_terminal() ? new ShownText(terminal_charset()) : nullptr;
  return shown;
}

// Hands on the replacement for a lead byte that the stream ended with.
void finish_stream() {
  if (out_captured()) return;
  converted.clear();
  if (plain_text != nullptr)
    plain_text->finish(&converted);
  else if (ShownText* shown = terminal_text())
    shown->finish(&converted);
  out_hold(converted.data(), converted.size());
}

// Holds a piece for standard output, converted for a terminal or to plain
// text; UTF-8 of the program's own (an export) is converted only for a
// terminal.
void hold_output(const char* bytes, size_t n, Piece piece) {
  if (out_captured()) {
    out_hold(bytes, n);
    return;
  }
  out_at_end(finish_stream);
  converted.clear();
  if (plain_text != nullptr && piece != Piece::kUtf8) {
    plain_text->convert(bytes, n, piece, &converted);
  } else if (ShownText* shown = terminal_text()) {
    shown->convert(bytes, n, piece, &converted);
  } else {
    as_they_are = plain_text == nullptr;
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
    hold_output(bytes, n, Piece::kOwn);
}

void out_write_data(const char* bytes, size_t n) {
  if (as_they_are)
    out_hold(bytes, n);
  else
    hold_output(bytes, n, Piece::kData);
}

void out_write_name(const char* bytes, size_t n) {
  if (as_they_are)
    out_hold(bytes, n);
  else
    hold_output(bytes, n, Piece::kName);
}

void out_plain_text() {
  if (plain_text == nullptr) plain_text = new PlainText;
  as_they_are = false;
}

void out_write_verbatim(const std::string& bytes) { hold_output(bytes.data(), bytes.size(), Piece::kUtf8); }

void err_write(const std::string& sjis, bool names) { err_write_bytes(sjis.data(), sjis.size(), names); }

void err_write_bytes(const char* bytes, size_t n, bool names) {
  // Nothing is allocated on the way to a file or a pipe: the last words
  // after a failed allocation come here.
  if (!err_is_terminal()) {
    err_put(bytes, n);
    return;
  }
  ShownText shown(terminal_charset());
  std::string text;
  shown.convert(bytes, n, names ? Piece::kName : Piece::kOwn, &text);
  shown.finish(&text);
  err_put(text.data(), text.size());
}
