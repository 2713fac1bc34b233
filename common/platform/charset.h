// The system's converters between character sets (CP932, UTF-8 and the
// character set of the locale's terminal), and which set that is.
#ifndef DAVO_COMMON_PLATFORM_CHARSET_H
#define DAVO_COMMON_PLATFORM_CHARSET_H

#include <cstddef>
#include <stdexcept>
#include <string>

// The character sets that the programs convert between.
enum class Charset { kCp932, kUtf8, kEucJp };

// What a terminal of the locale (LC_ALL, LC_CTYPE, LANG) takes: UTF-8,
// CP932 or EUC-JP; kOther for a set that cannot show Japanese.
enum class LocaleCharset { kUtf8, kCp932, kEucJp, kOther };
LocaleCharset locale_charset();

// Thrown where the system has no converter between two sets that the run
// needs: the text would come out as replacements.
class NoConverter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One of the system's converters, from one set to another, opened the
// first time it converts. Where it cannot be opened that use throws,
// since every character would be lost: std::bad_alloc when memory is
// short, as under a limit of the address space, else NoConverter.
class SystemConverter {
 public:
  SystemConverter(Charset to, Charset from);
  ~SystemConverter();
  SystemConverter(const SystemConverter&) = delete;
  SystemConverter& operator=(const SystemConverter&) = delete;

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
  // The system's descriptor, opened if need be.
  void* descriptor();

  Charset to_;
  Charset from_;
  void* cd_;  // the system's descriptor, or (void*)-1 while unopened
};

// Test seam: while error is not 0, every opening of a converter fails with
// that errno (ENOMEM, EINVAL), as the system's would.
void converter_open_fault(int error);

#endif
