// A JSON document (RFC 8259) written as it goes, laid out with an indent of
// two: each member or element on a line of its own, an empty object or
// array as {} or [].
#ifndef DAVO_REPORT_EXPORT_JSON_WRITER_H
#define DAVO_REPORT_EXPORT_JSON_WRITER_H

#include <string>
#include <type_traits>
#include <vector>

#include "report/export/export_out.h"

// Every call that writes a value takes the member's key; in an array the
// key is nullptr.
class JsonWriter {
 public:
  explicit JsonWriter(ExportOut* out) : out_(out) {}

  // Opens an object or an array; close() ends the latest one opened.
  void open_object(const char* key = nullptr) { open(key, '{', '}'); }
  void open_array(const char* key = nullptr) { open(key, '[', ']'); }
  void close();
  // A member or element that is a whole number.
  template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number>>>
  void field(const char* key, Number value) {
    value_start(key);
    out_->add(std::to_string(value));
  }
  // A member or element that is a string of UTF-8 text; a byte that is no
  // UTF-8 becomes U+FFFD, so that the document stays valid.
  void field(const char* key, const std::string& text);
  // A member or element that is null.
  void null_field(const char* key);
  // Ends the document with a line feed, once every level is closed.
  void finish();

 private:
  struct Level {
    char closer;
    bool empty;
  };
  void open(const char* key, char opener, char closer);
  // The separator, the line break and indent, and the key of a new value.
  void value_start(const char* key);
  void indent(size_t depth);

  ExportOut* out_;
  std::vector<Level> levels_;
};

#endif
