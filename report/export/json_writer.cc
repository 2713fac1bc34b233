#include "report/export/json_writer.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <string_view>

#include "common/terminal_text.h"

namespace {

// The JSON form of text, quoted and escaped; DEL too, which the library
// leaves raw, as every other control character is escaped.
std::string quoted(const std::string& text) {
  std::string json = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // A byte 0x7F is never part of a longer UTF-8 sequence.
  const char kDelete = 0x7F;
  for (size_t at = json.find(kDelete); at != std::string::npos; at = json.find(kDelete, at + 6))
    json.replace(at, 1, "\\u007f");
  return json;
}

// True when text is well-formed UTF-8 without a control byte, a quote or a
// backslash: the library would write it unchanged between quotes. Each
// half written directly, CPU time of whole --json runs against the library
// (alternated pairs, the machine shared): printable ASCII 0.92 on 1M lines
// of 1,000,000 names, 0.96 on 10M, 0.97 on 1M of 10,000 names on one CPU;
// then well-formed UTF-8 too, 0.96-0.97 more on 1M lines of 1,000,000
// names (0.99 on 10M, 1.00 with 10,000 names).
bool needs_no_escape(const std::string& text) {
  bool high = false;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') return false;
    high = high || c >= 0x80;
  }
  return !high || is_well_formed_utf8(text.data(), text.size(), true, &high);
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
  if (!needs_no_escape(text)) {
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
  // The separator, the indent and the key in one piece, where they fit:
  // without it --json takes 1.05-1.08 times the CPU time on 1M lines of
  // 1,000,000 names, 1.02-1.04 on 10M (8 CPUs, alternated pairs under
  // load); with 10,000 names the writing is too short to show (1.00-1.01).
  size_t key_length = key == nullptr ? 0 : std::strlen(key);
  char head[96];
  size_t depth = 2 * levels_.size();
  if (depth + key_length + 6 <= sizeof head) {
    size_t n = 0;
    if (!level.empty) head[n++] = ',';
    head[n++] = '\n';
    std::memset(head + n, ' ', depth);
    n += depth;
    if (key != nullptr) {
      head[n++] = '"';
      std::memcpy(head + n, key, key_length);
      n += key_length;
      std::memcpy(head + n, "\": ", 3);
      n += 3;
    }
    level.empty = false;
    out_->add(std::string_view(head, n));
    return;
  }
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
