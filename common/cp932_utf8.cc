#include "common/cp932_utf8.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "common/byte_words.h"
#include "common/shown_text.h"
#include "common/terminal_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// What a character that CP932 lacks becomes in a converted log line.
const char kMissingInCp932 = '?';

}  // namespace

std::string sjis_to_utf8(const std::string& sjis) {
  // Opened once: an export converts every name, and opening the converter
  // cost more than converting one (--json of 10,000 names: 17-19 ms after
  // the read, 12-13 ms with one converter, 5 runs).
  thread_local ShownText converter(Charset::kUtf8);
  std::string out;
  converter.convert(sjis.data(), sjis.size(), Piece::kOwn, &out);
  converter.finish(&out);
  return out;
}

std::string name_as_utf8(const std::string& name) {
  bool any_high;
  return is_well_formed_utf8(name.data(), name.size(), true, &any_high) ? name : sjis_to_utf8(name);
}

PlainUtf8ToSjis::PlainUtf8ToSjis() : system_(Charset::kCp932, Charset::kUtf8) {}

void PlainUtf8ToSjis::convert_line(const char* line, size_t n, std::string* out) {
  bool any_high;
  if (!is_well_formed_utf8(line, n, true, &any_high) || !any_high) {
    out->append(line, n);
    return;
  }
  // No character is longer in CP932 than in UTF-8.
  size_t start = out->size();
  out->resize(start + n);
  const char* inp = line;
  size_t inleft = n;
  char* outp = &(*out)[start];
  size_t outleft = n;
  while (inleft > 0) {
    SystemConverter::Stop stop = system_.convert(&inp, &inleft, &outp, &outleft);
    if (stop != SystemConverter::Stop::kLacking || outleft == 0) break;
    // A character CP932 lacks: one '?' for its whole sequence.
    int length = utf8_sequence_length(reinterpret_cast<const unsigned char*>(inp), inleft);
    size_t skip = length > 0 ? static_cast<size_t>(length) : 1;
    inp += skip;
    inleft -= skip;
    *outp++ = kMissingInCp932;
    --outleft;
  }
  system_.reset();
  out->resize(out->size() - outleft);
  out->append(inp, inleft);  // nothing, unless the converter failed otherwise: then the rest as it stands
}

namespace {

// What the plain converter makes of a character of the Basic Multilingual
// Plane on its own, by code point; 0 until a converter first meets it.
// Converters on several threads may fill an entry at once: they store the
// same value. Two bytes are kept as they are (a CP932 lead byte is 0x81
// or more), one byte b as kOneByte | b.
std::atomic<uint16_t> cp932_of_code[0x10000];
constexpr uint16_t kOneByte = 0x100;
constexpr uint16_t kNoByte = 0x200;
constexpr uint16_t kTwoBytes = 0x8100;

constexpr uint64_t kHighBits = 0x80 * kEveryByte;

#if defined(__SSE2__)
// The bytes that one step of Utf8ToSjis copies and tests.
constexpr size_t kBlockBytes = 16;

// Copies the block at p to dest; one bit a byte, the first lowest, for
// the bytes of 0x80 or more.
inline unsigned copy_block(const char* p, char* dest) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dest), bytes);
  return static_cast<unsigned>(_mm_movemask_epi8(bytes));
}
#else
constexpr size_t kBlockBytes = 8;

inline unsigned copy_block(const char* p, char* dest) {
  uint64_t word = word_at(p);
  store_word(dest, word);
  // The top bit of each byte, one bit a byte.
  return static_cast<unsigned>((((word & kHighBits) >> 7) * 0x0102040810204080ULL) >> 56);
}
#endif

// The length of the well-formed sequence at in (left bytes on), its code
// point in *code: 2 or 3 for a character the table may keep, 4 for one
// beyond the plane (then *code is 0), 0 for no character.
inline int sequence_at(const unsigned char* in, size_t left, uint32_t* code) {
  if (left >= 3) {
    uint32_t bytes = in[0] | in[1] << 8 | in[2] << 16;
    if ((bytes & 0xC0C0F0) == 0x8080E0) {
      *code = (bytes & 0x0F) << 12 | (bytes & 0x3F00) >> 2 | (bytes >> 16 & 0x3F);
      // An overlong form is no character; a surrogate is never kept, as
      // the plain converter takes its line as it stands.
      return *code >= 0x800 ? 3 : 0;
    }
  }
  unsigned c = in[0];
  if (c >= 0xC2 && c <= 0xDF && left >= 2 && (in[1] ^ 0x80u) < 0x40) {
    *code = (c & 0x1Fu) << 6 | (in[1] & 0x3Fu);
    return 2;
  }
  *code = 0;
  return utf8_sequence_length(in, left) == 4 ? 4 : 0;
}

// The index just after the last line feed before i in text, or 0.
size_t line_start(const char* text, size_t i) {
  while (i > 0 && text[i - 1] != '\n') --i;
  return i;
}

}  // namespace

size_t Utf8ToSjis::convert_plainly(const char* line, size_t n, char* dest) {
  plain_out_.clear();
  plain_.convert_line(line, n, &plain_out_);
  std::memcpy(dest, plain_out_.data(), plain_out_.size());
  return plain_out_.size();
}

uint16_t Utf8ToSjis::look_up(const char* sequence, int length) {
  plain_out_.clear();
  plain_.convert_line(sequence, static_cast<size_t>(length), &plain_out_);
  const unsigned char* got = reinterpret_cast<const unsigned char*>(plain_out_.data());
  if (plain_out_.empty()) return kNoByte;
  if (plain_out_.size() == 1) return static_cast<uint16_t>(kOneByte | got[0]);
  if (plain_out_.size() == 2 && got[0] >= kTwoBytes >> 8) return static_cast<uint16_t>(got[0] << 8 | got[1]);
  return 0;
}

inline uint16_t Utf8ToSjis::cp932_of(const char* sequence, int length, uint32_t code) {
  if (length == 4) return look_up(sequence, length);
  uint16_t cp932 = cp932_of_code[code].load(std::memory_order_relaxed);
  if (cp932 == 0) {
    cp932 = look_up(sequence, length);
    if (cp932 != 0) cp932_of_code[code].store(cp932, std::memory_order_relaxed);
  }
  return cp932;
}

size_t Utf8ToSjis::converted_length(const char* text, size_t from, size_t to) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  size_t length = 0;
  while (from < to) {
    if (in[from] < 0x80) {
      ++from;
      ++length;
      continue;
    }
    uint32_t code;
    int bytes = sequence_at(in + from, to - from, &code);
    uint16_t cp932 = cp932_of(text + from, bytes, code);
    length += cp932 >= kTwoBytes ? 2 : cp932 < kNoByte ? 1 : 0;
    from += static_cast<size_t>(bytes);
  }
  return length;
}

// A line of one well-formed sequence after another, each looked up, reads
// as the plain converter makes it of the whole line, since CP932 keeps no
// state between characters (a test holds it to that on every code point);
// any other line is the plain converter's, whole. Where lines start is
// found only when a line needs it. callgrind, davo -F on 1,000,000
// generated lines: 511 instructions a line on the UTF-8 copy, 356 on the
// Shift-JIS log, 4,038 with each line through the system's converter.
size_t Utf8ToSjis::convert_lines(const char* text, size_t n, bool whole, char* dest, size_t* used) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  size_t o = 0;  // never past i
  for (;;) {
    if (n - i >= kBlockBytes) {
      // ASCII a block at a time: the bytes after the last ASCII one are
      // written over with what they become.
      unsigned highs = copy_block(text + i, dest + o);
      if (highs == 0) {
        i += kBlockBytes;
        o += kBlockBytes;
        continue;
      }
      size_t ascii = static_cast<size_t>(__builtin_ctz(highs));
      i += ascii;
      o += ascii;
    } else {
      while (i < n && in[i] < 0x80) dest[o++] = text[i++];
      if (i == n) break;
    }
    // The characters from i: often several in a row.
    for (;;) {
      uint32_t code;
      int length = sequence_at(in + i, n - i, &code);
      uint16_t cp932 = length > 0 ? cp932_of(text + i, length, code) : 0;
      if (cp932 == 0) {
        // The line of i, whole, as the plain converter makes it.
        size_t line_i = line_start(text, i);
        size_t line_o = o - converted_length(text, line_i, i);
        const void* lf = std::memchr(text + i, '\n', n - i);
        if (lf == nullptr && !whole) {
          *used = line_i;  // the line goes on past the text
          return line_o;
        }
        size_t end = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - text) + 1 : n;
        o = line_o + convert_plainly(text + line_i, end - line_i, dest + line_o);
        i = end;
        break;
      }
      if (cp932 >= kTwoBytes) {
        dest[o++] = static_cast<char>(cp932 >> 8);
        dest[o++] = static_cast<char>(cp932 & 0xFF);
      } else if (cp932 < kNoByte) {
        dest[o++] = static_cast<char>(cp932 & 0xFF);
      }
      i += static_cast<size_t>(length);
      if (i == n || in[i] < 0x80) break;
    }
    if (i == n) break;
  }
  if (whole) {
    *used = n;
    return o;
  }
  *used = line_start(text, n);
  return o - converted_length(text, *used, n);
}

size_t Utf8ToSjis::convert_line(const char* line, size_t n, char* dest) {
  size_t used;
  return convert_lines(line, n, true, dest, &used);
}

void Utf8ToSjis::convert_line(const char* line, size_t n, std::string* out) {
  size_t start = out->size();
  out->resize(start + n);
  out->resize(start + convert_line(line, n, &(*out)[start]));
}
