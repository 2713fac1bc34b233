/*
 * Converts text between character sets through iconv and maps the locale's codeset name to one of
 * the known sets. A SystemConverter starts without a descriptor; its first conversion opens one,
 * which later calls reuse until the destructor closes it. An opening that fails throws and stores
 * nothing, so the next use tries again.
 */
#include "common/platform/charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <new>
#include <string>

#include "common/platform/cpus_memory.h"

namespace {

const char* system_name(Charset charset) {
  switch (charset) {
    case Charset::kCp932: return "CP932";
    case Charset::kUtf8: return "UTF-8";
    case Charset::kEucJp: return "EUC-JP";
  }
  return "UTF-8";
}

void* const kUnopened = reinterpret_cast<void*>(-1);

// The test seam's errno, 0 while openings go through.
std::atomic<int> open_fault{0};

}  // namespace

LocaleCharset locale_charset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied because the next setlocale call may overwrite the string that current points to; the
  // copy then restores the caller's locale.
  std::string saved = current != nullptr ? current : "C";
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "") != nullptr) codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, saved.c_str());
  // The names glibc gives the sets of its Japanese locales, and their kin.
  static const char* const kCp932Names[] = {"SHIFT_JIS", "SJIS", "CP932", "WINDOWS-31J", "SHIFT_JISX0213"};
  static const char* const kEucJpNames[] = {"EUC-JP", "EUC-JP-MS", "EUC-JISX0213", "EUCJP"};
  // An environment naming a locale that cannot be set leaves codeset empty, which matches no name
  // and ends as kOther.
  if (codeset == "UTF-8") return LocaleCharset::kUtf8;
  for (const char* name : kCp932Names)
    if (codeset == name) return LocaleCharset::kCp932;
  for (const char* name : kEucJpNames)
    if (codeset == name) return LocaleCharset::kEucJp;
  return LocaleCharset::kOther;
}

SystemConverter::SystemConverter(Charset to, Charset from) : to_(to), from_(from), cd_(kUnopened) {}

SystemConverter::~SystemConverter() {
  if (cd_ != kUnopened) iconv_close(static_cast<iconv_t>(cd_));
}

void* SystemConverter::descriptor() {
  if (cd_ != kUnopened) return cd_;
  int fault = open_fault.load(std::memory_order_relaxed);
  // Sets the errno tested below when the seam stands in for iconv_open; a real failure overwrites
  // it.
  errno = fault;
  iconv_t cd = fault != 0 ? reinterpret_cast<iconv_t>(-1) : iconv_open(system_name(to_), system_name(from_));
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // glibc says EINVAL, not ENOMEM, when the converter's module cannot
    // be mapped for want of address space.
    if (errno == ENOMEM || address_space_limited()) throw std::bad_alloc();
    throw NoConverter(std::string("this system cannot convert ") + system_name(from_) + " to " + system_name(to_));
  }
  cd_ = reinterpret_cast<void*>(cd);
  return cd_;
}

bool SystemConverter::convert_char(const char* bytes, size_t n, std::string* out) {
  char buf[16];
  const char* in = bytes;
  size_t in_left = n;
  char* outp = buf;
  size_t out_left = sizeof buf;
  if (convert(&in, &in_left, &outp, &out_left) != Stop::kDone || in_left != 0) {
    // A failed attempt may leave shift state behind, which would affect the next character.
    reset();
    return false;
  }
  out->append(buf, static_cast<size_t>(outp - buf));
  return true;
}

SystemConverter::Stop SystemConverter::convert(const char** in, size_t* in_left, char** out, size_t* out_left) {
  iconv_t cd = static_cast<iconv_t>(descriptor());
  char* inp = const_cast<char*>(*in);
  size_t result = iconv(cd, &inp, in_left, out, out_left);
  *in = inp;
  // Any result but -1 is a count of irreversible conversions, so it still means done. EILSEQ
  // becomes kLacking; E2BIG (no room) and EINVAL (input cut inside a character) become kFailed.
  if (result != static_cast<size_t>(-1)) return Stop::kDone;
  return errno == EILSEQ ? Stop::kLacking : Stop::kFailed;
}

void SystemConverter::reset() {
  if (cd_ != kUnopened) iconv(static_cast<iconv_t>(cd_), nullptr, nullptr, nullptr, nullptr);
}

// Converters already open keep working, since descriptor() returns before it looks at the fault.
void converter_open_fault(int error) { open_fault = error; }
