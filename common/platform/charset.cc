#include "common/platform/charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstring>

namespace {

const char* system_name(Charset charset) {
  switch (charset) {
    case Charset::kCp932: return "CP932";
    case Charset::kUtf8: return "UTF-8";
    case Charset::kEucJp: return "EUC-JP";
  }
  return "UTF-8";
}

const void* const kUnavailable = reinterpret_cast<void*>(-1);

}  // namespace

LocaleCharset locale_charset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current != nullptr ? current : "C";
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "") != nullptr) codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, saved.c_str());
  // The names glibc gives the sets of its Japanese locales, and their kin.
  static const char* const kCp932Names[] = {"SHIFT_JIS", "SJIS", "CP932", "WINDOWS-31J", "SHIFT_JISX0213"};
  static const char* const kEucJpNames[] = {"EUC-JP", "EUC-JP-MS", "EUC-JISX0213", "EUCJP"};
  if (codeset == "UTF-8") return LocaleCharset::kUtf8;
  for (const char* name : kCp932Names)
    if (codeset == name) return LocaleCharset::kCp932;
  for (const char* name : kEucJpNames)
    if (codeset == name) return LocaleCharset::kEucJp;
  return LocaleCharset::kOther;
}

SystemConverter::SystemConverter(Charset to, Charset from)
    : cd_(reinterpret_cast<void*>(iconv_open(system_name(to), system_name(from)))) {}

SystemConverter::~SystemConverter() {
  if (available()) iconv_close(static_cast<iconv_t>(cd_));
}

bool SystemConverter::available() const { return cd_ != kUnavailable; }

bool SystemConverter::convert_char(const char* bytes, size_t n, std::string* out) {
  if (!available()) return false;
  char buf[16];
  const char* in = bytes;
  size_t in_left = n;
  char* outp = buf;
  size_t out_left = sizeof buf;
  if (convert(&in, &in_left, &outp, &out_left) != Stop::kDone || in_left != 0) {
    reset();
    return false;
  }
  out->append(buf, static_cast<size_t>(outp - buf));
  return true;
}

SystemConverter::Stop SystemConverter::convert(const char** in, size_t* in_left, char** out, size_t* out_left) {
  if (!available()) return Stop::kFailed;
  char* inp = const_cast<char*>(*in);
  size_t result = iconv(static_cast<iconv_t>(cd_), &inp, in_left, out, out_left);
  *in = inp;
  if (result != static_cast<size_t>(-1)) return Stop::kDone;
  return errno == EILSEQ ? Stop::kLacking : Stop::kFailed;
}

void SystemConverter::reset() {
  if (available()) iconv(static_cast<iconv_t>(cd_), nullptr, nullptr, nullptr, nullptr);
}
