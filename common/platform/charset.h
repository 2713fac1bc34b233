// The system's converters between character sets (CP932, UTF-8 and the
// character set of the locale's terminal), and which set that is.
#ifndef DAVO_COMMON_PLATFORM_CHARSET_H
#define DAVO_COMMON_PLATFORM_CHARSET_H

#include <cstddef>
#include <string>

// The character sets that the programs convert between.
enum class Charset { kCp932, kUtf8, kEucJp };

// What a terminal of the locale (LC_ALL, LC_CTYPE, LANG) takes: UTF-8,
// CP932 or EUC-JP; kOther for a set that cannot show Japanese.
enum class LocaleCharset { kUtf8, kCp932, kEucJp, kOther };
LocaleCharset locale_charset();

// One of the system's converters, from one set to another.
class SystemConverter {
 public:
  SystemConverter(Charset to, Charset from);
  ~SystemConverter();
  SystemConverter(const SystemConverter&) = delete;
  SystemConverter& operator=(const SystemConverter&) = delete;

  // False when the system has no such converter.
  bool available() const;

  // Appends what the n bytes of one character become; false, appending
  // nothing, when they form no character or the target set lacks it.
  bool convert_char(const char* bytes, size_t n, std::string* out);

  // How a conversion of a text stopped.
  enum class Stop { kDone, kLacking, kFailed };
  // Converts from *in (*in_left bytes) into *out (*out_left bytes free),
  // moving all four on; kLacking stops at a character that the target set
  // lacks or that is none, kFailed at anything else (such as no room).
  Stop convert(const char** in, size_t* in_left, char** out, size_t* out_left);
  // Forgets any state of a conversion that stopped.
  void reset();

 private:
  void* cd_;  // the system's descriptor, or (void*)-1 when unavailable
};

#endif
