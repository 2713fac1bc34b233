// The Shift-JIS to UTF-8 converter in fuzzed chunk sizes. Input: a byte
// seeding the chunk sizes, then the text. The output must be valid UTF-8
// and the same however the text is cut into chunks; converted as data, as
// a name or as UTF-8 of the program's own for a UTF-8 terminal, it must
// hold no C1 or bidirectional control, and as data or a name no control
// byte either. And the UTF-8 to CP932 converter, on the text
// and on its UTF-8 form, must make of each line what the system's
// converter does, whole or cut at a fuzzed place.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "common/cp932_utf8.h"
#include "common/shown_text.h"
#include "common/terminal_text.h"
#include "fuzz/cp932_lines.h"
#include "fuzz/fuzz_input.h"

namespace {

// True when text is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool valid_utf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n;
    uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + n >= text.size()) return false;  // cut off at the end
    for (size_t k = 1; k <= n; ++k) {
      unsigned char t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      code = (code << 6) | (t & 0x3F);
    }
    if ((n == 2 && code < 0x800) || (n == 3 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

// True when the well-formed UTF-8 text holds a C1 or bidirectional control
// (own: an override; the program's own text may hold isolates).
bool has_c1_or_bidi(const std::string& text, bool own) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    int length = utf8_sequence_length(p + i, text.size() - i);
    if (length <= 0) return true;  // not UTF-8 at all: valid_utf8 says so first
    uint32_t code = utf8_code_point(p + i, length);
    if (own ? is_c1_control(code) || is_bidi_override(code) : is_c1_or_bidi_control(code)) return true;
    i += static_cast<size_t>(length);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  std::mt19937 chunks(in.byte());
  std::string text = in.rest();

  std::string whole = sjis_to_utf8(text);

  std::string pieces;
  ShownText chunked(Charset::kUtf8);
  for (size_t at = 0; at < text.size();) {
    size_t n = 1 + chunks() % 7;
    if (n > text.size() - at) n = text.size() - at;
    chunked.convert(text.data() + at, n, Piece::kOwn, &pieces);
    at += n;
  }
  chunked.finish(&pieces);

  if (!valid_utf8(whole)) {
    std::fprintf(stderr, "terminal_text: the output is not UTF-8\n");
    std::abort();
  }
  if (pieces != whole) {
    std::fprintf(stderr, "terminal_text: chunks convert differently from the whole\n");
    std::abort();
  }
  for (Piece piece : {Piece::kData, Piece::kName, Piece::kUtf8}) {
    std::string shown;
    ShownText terminal(Charset::kUtf8);
    terminal.convert(text.data(), text.size(), piece, &shown);
    terminal.finish(&shown);
    if (!valid_utf8(shown) || has_c1_or_bidi(shown, piece == Piece::kUtf8)) {
      std::fprintf(stderr, "terminal_text: a C1 or bidirectional control passed\n");
      std::abort();
    }
    for (char c : shown) {
      if (piece != Piece::kUtf8 && is_control_byte(static_cast<unsigned char>(c))) {
        std::fprintf(stderr, "terminal_text: a control byte of data passed\n");
        std::abort();
      }
    }
  }
  size_t cut = chunks() % (text.size() + 1);
  check_cp932_lines(text, cut, "terminal_text");
  check_cp932_lines(whole, cut * whole.size() / (text.size() + 1), "terminal_text");
  return 0;
}
