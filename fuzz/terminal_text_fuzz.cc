// The Shift-JIS to UTF-8 converter in fuzzed chunk sizes. Input: a byte
// seeding the chunk sizes, then the text. The output must be valid UTF-8
// and the same however the text is cut into chunks; converted as any piece
// (the program's own, data, a name, the program's own UTF-8) for a UTF-8
// terminal, it must hold no C1 control nor bidirectional embedding or
// override, no isolate but in the program's own UTF-8, and as data or a
// name no control byte either. And the UTF-8 to CP932 converter, on the text
// and on its UTF-8 form, must make of each line what the system's
// converter does, whole or cut at a fuzzed place.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "common/cp932_utf8.h"
#include "common/shown_text.h"
#include "fuzz/cp932_lines.h"
#include "fuzz/fuzz_input.h"

namespace {

// The code points of text into *codes; false unless text is well-formed
// UTF-8: no stray or missing continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF. Decoded here, not by the code fuzzed.
bool code_points(const std::string& text, std::vector<uint32_t>* codes) {
  codes->clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n;
    uint32_t code;
    if (c < 0x80) {
      codes->push_back(c);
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
    codes->push_back(code);
    i += n + 1;
  }
  return true;
}

// True when a code point commands a terminal: a C1 control, a bidirectional
// embedding or override, or (unless isolates are allowed: the program's own
// UTF-8 sets names apart with them) an isolate; with control_bytes, also a
// C0 control or DEL. The ranges are written out here, not taken from the
// rules that the fuzzed code uses.
bool commands_terminal(uint32_t code, bool isolates_allowed, bool control_bytes) {
  return (code >= 0x80 && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
         (!isolates_allowed && code >= 0x2066 && code <= 0x2069) ||
         (control_bytes && (code < 0x20 || code == 0x7F));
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

  std::vector<uint32_t> codes;
  if (!code_points(whole, &codes)) {
    std::fprintf(stderr, "terminal_text: the output is not UTF-8\n");
    std::abort();
  }
  if (pieces != whole) {
    std::fprintf(stderr, "terminal_text: chunks convert differently from the whole\n");
    std::abort();
  }
  for (Piece piece : {Piece::kOwn, Piece::kData, Piece::kName, Piece::kUtf8}) {
    std::string shown;
    ShownText terminal(Charset::kUtf8);
    terminal.convert(text.data(), text.size(), piece, &shown);
    terminal.finish(&shown);
    if (!code_points(shown, &codes)) {
      std::fprintf(stderr, "terminal_text: the output is not UTF-8\n");
      std::abort();
    }
    // The program's own Shift-JIS keeps its escape sequences and line
    // ends; no CP932 character is a C1 or bidirectional control.
    bool own = piece == Piece::kOwn || piece == Piece::kUtf8;
    for (uint32_t code : codes) {
      if (commands_terminal(code, piece == Piece::kUtf8, !own)) {
        std::fprintf(stderr, "terminal_text: U+%04X passed to a UTF-8 terminal\n", static_cast<unsigned>(code));
        std::abort();
      }
    }
  }
  size_t cut = chunks() % (text.size() + 1);
  check_cp932_lines(text, cut, "terminal_text");
  check_cp932_lines(whole, cut * whole.size() / (text.size() + 1), "terminal_text");
  return 0;
}
