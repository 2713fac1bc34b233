#include "common/terminal_text.h"

#include <iconv.h>

namespace {

const char kReplacement[] = u8"\uFFFD";

// Bytes that start a CP932 two-byte character.
bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes that may follow a CP932 lead byte.
bool is_trail_byte(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

}  // namespace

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

void SjisToUtf8::convert(const char* bytes, size_t n, std::string* out) {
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
    if (c < 0x80) {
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

std::string sjis_to_utf8(const std::string& sjis) {
  SjisToUtf8 converter;
  std::string out;
  converter.convert(sjis.data(), sjis.size(), &out);
  converter.finish(&out);
  return out;
}
