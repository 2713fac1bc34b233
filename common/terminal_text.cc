#include "common/terminal_text.h"

#include <iconv.h>

#include <cerrno>

const char kControlSubstitute[] = u8"\uFFFD";

namespace {

// A byte sequence that is no character shows as the same U+FFFD.
const char* const kReplacement = kControlSubstitute;
// What a character that CP932 lacks becomes in a converted log line.
const char kMissingInCp932 = '?';

// Bytes that start a CP932 two-byte character.
bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes that may follow a CP932 lead byte.
bool is_trail_byte(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

}  // namespace

void substitute_controls(const char* bytes, size_t n, const char* substitute, std::string* out) {
  for (size_t i = 0; i < n; ++i) {
    if (is_control_byte(static_cast<unsigned char>(bytes[i])))
      out->append(substitute);
    else
      out->push_back(bytes[i]);
  }
}

SjisToUtf8::SjisToUtf8()
    : cd_(reinterpret_cast<void*>(iconv_open("UTF-8", "CP932"))), pending_lead_(-1) {}

SjisToUtf8::~SjisToUtf8() {
  if (cd_ != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(cd_));
}

bool SjisToUtf8::convert_char(const unsigned char* sjis, size_t n, std::string* out) {
  if (cd_ == reinterpret_cast<void*>(-1)) return false;
  char in[2] = {static_cast<char>(sjis[0]), n > 1 ? static_cast<char>(sjis[1]) : '\0'};
  char buf[8];
  char* inp = in;
  size_t inleft = n;
  char* outp = buf;
  size_t outleft = sizeof buf;
  iconv_t cd = static_cast<iconv_t>(cd_);
  if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<size_t>(-1) || inleft != 0) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return false;
  }
  out->append(buf, static_cast<size_t>(outp - buf));
  return true;
}

void SjisToUtf8::convert(const char* bytes, size_t n, std::string* out, bool from_data) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (pending_lead_ >= 0) {
      unsigned char pair[2] = {static_cast<unsigned char>(pending_lead_), c};
      pending_lead_ = -1;
      if (is_trail_byte(c) && convert_char(pair, 2, out)) continue;
      // As the Shift_JIS decoder of the Encoding Standard: the lead byte is
      // one replacement, and an ASCII byte after it stays itself (so a cut
      // name cannot swallow the '|' after it); any other byte goes with it.
      out->append(kReplacement);
      if (c >= 0x80) continue;
    }
    if (from_data && is_control_byte(c)) {
      out->append(kControlSubstitute);
    } else if (c < 0x80) {
      out->push_back(static_cast<char>(c));
    } else if (is_lead_byte(c)) {
      pending_lead_ = c;
    } else if (!convert_char(&c, 1, out)) {
      out->append(kReplacement);
    }
  }
}

void SjisToUtf8::finish(std::string* out) {
  if (pending_lead_ >= 0) out->append(kReplacement);
  pending_lead_ = -1;
}

void PlainText::convert(const char* bytes, size_t n, std::string* out, bool from_data) {
  if (from_data) {
    utf8_.convert(bytes, n, out, true);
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
}

void PlainText::finish(std::string* out) { utf8_.finish(out); }

std::string sjis_to_utf8(const std::string& sjis) {
  SjisToUtf8 converter;
  std::string out;
  converter.convert(sjis.data(), sjis.size(), &out);
  converter.finish(&out);
  return out;
}

namespace {

// The bytes of the well-formed UTF-8 sequence at p (n bytes left): its
// length; 0 when it is not one; -1 when the bytes end in the middle of what
// would be one.
int utf8_sequence(const unsigned char* p, size_t n) {
  unsigned char c = p[0];
  if (c < 0x80) return 1;
  int length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;   // no overlong form
    if (c == 0xED) high = 0x9F;  // no surrogate
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) >= n) return -1;
    unsigned char b = p[i];
    if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
  }
  return length;
}

}  // namespace

bool is_well_formed_utf8(const char* text, size_t n, bool whole, bool* any_high) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  *any_high = false;
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    *any_high = true;
    int length = utf8_sequence(p + i, n - i);
    if (length < 0) return !whole;
    if (length == 0) return false;
    i += static_cast<size_t>(length);
  }
  return true;
}

Utf8ToSjis::Utf8ToSjis() : cd_(reinterpret_cast<void*>(iconv_open("CP932", "UTF-8"))) {}

Utf8ToSjis::~Utf8ToSjis() {
  if (cd_ != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(cd_));
}

void Utf8ToSjis::convert_line(const char* line, size_t n, std::string* out) {
  bool any_high;
  if (!is_well_formed_utf8(line, n, true, &any_high) || !any_high || cd_ == reinterpret_cast<void*>(-1)) {
    out->append(line, n);
    return;
  }
  iconv_t cd = static_cast<iconv_t>(cd_);
  // No character is longer in CP932 than in UTF-8.
  size_t start = out->size();
  out->resize(start + n);
  char* inp = const_cast<char*>(line);
  size_t inleft = n;
  char* outp = &(*out)[start];
  size_t outleft = n;
  while (inleft > 0) {
    if (iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1)) break;
    if (errno != EILSEQ || outleft == 0) break;
    // A character CP932 lacks: one '?' for its whole sequence.
    int length = utf8_sequence(reinterpret_cast<const unsigned char*>(inp), inleft);
    size_t skip = length > 0 ? static_cast<size_t>(length) : 1;
    inp += skip;
    inleft -= skip;
    *outp++ = kMissingInCp932;
    --outleft;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out->resize(out->size() - outleft);
  out->append(inp, inleft);  // nothing, unless iconv failed otherwise: then the rest as it stands
}
