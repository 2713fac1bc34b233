#include "report/export/json_writer.h"

#include <nlohmann/json.hpp>

namespace {

// The JSON form of text, quoted and escaped.
std::string quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// True when text is printable ASCII without a quote or a backslash: the
// library would write it unchanged between quotes.
bool plain_ascii(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
  return true;
}

}  // namespace

void JsonWriter::close() {
  Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty) {
    out_->add("\n");
    indent(levels_.size());
  }
  out_->add(std::string_view(&level.closer, 1));
}

void JsonWriter::field(const char* key, const std::string& text) {
  value_start(key);
  if (!plain_ascii(text)) {
    out_->add(quoted(text));
    return;
  }
  out_->add("\"");
  out_->add(text);
  out_->add("\"");
}

void JsonWriter::null_field(const char* key) {
  value_start(key);
  out_->add("null");
}

void JsonWriter::finish() { out_->add("\n"); }

void JsonWriter::open(const char* key, char opener, char closer) {
  value_start(key);
  out_->add(std::string_view(&opener, 1));
  levels_.push_back(Level{closer, true});
}

void JsonWriter::value_start(const char* key) {
  if (levels_.empty()) return;  // the document itself
  Level& level = levels_.back();
  out_->add(level.empty ? "\n" : ",\n");
  level.empty = false;
  indent(levels_.size());
  if (key == nullptr) return;
  // Keys are this program's own ASCII words: nothing to escape.
  out_->add("\"");
  out_->add(key);
  out_->add("\": ");
}

void JsonWriter::indent(size_t depth) {
  static const char kSpaces[] = "                                ";
  for (size_t n = depth * 2; n > 0;) {
    size_t step = n < sizeof kSpaces - 1 ? n : sizeof kSpaces - 1;
    out_->add(std::string_view(kSpaces, step));
    n -= step;
  }
}
