// The bytes of an export on their way out, handed on in pieces as the
// rows are formatted: no export is ever held whole.
#ifndef DAVO_REPORT_EXPORT_EXPORT_OUT_H
#define DAVO_REPORT_EXPORT_EXPORT_OUT_H

#include <cstddef>
#include <string>
#include <string_view>

class ExportOut {
 public:
  // Takes each full piece of the export, in order.
  using Writer = void (*)(const std::string& bytes);
  explicit ExportOut(Writer writer) : writer_(writer) {}
  ExportOut(const ExportOut&) = delete;
  ExportOut& operator=(const ExportOut&) = delete;

  // Adds text to the export.
  void add(std::string_view text) {
    held_.append(text);
    if (held_.size() >= kPiece) hand_on();
  }
  // Hands on what is held: the end of the export.
  void finish() { hand_on(); }

 private:
  // Large enough that handing on costs nothing beside formatting; small
  // beside any table of many names.
  static const size_t kPiece = 64 * 1024;
  void hand_on();

  Writer writer_;
  std::string held_;
};

#endif
