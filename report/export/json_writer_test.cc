// The streamed document against the same document built whole and laid out
// by the JSON library: the bytes must be the same.
#include "report/export/json_writer.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

std::string written;
void keep(const std::string& bytes) { written += bytes; }

// Writes value through the writer as a member of key (nullptr in an array).
void write_value(JsonWriter* writer, const char* key, const Json& value) {
  if (value.is_object()) {
    writer->open_object(key);
    for (const auto& member : value.items()) write_value(writer, member.key().c_str(), member.value());
    writer->close();
  } else if (value.is_array()) {
    writer->open_array(key);
    for (const Json& element : value) write_value(writer, nullptr, element);
    writer->close();
  } else if (value.is_null()) {
    writer->null_field(key);
  } else if (value.is_string()) {
    writer->field(key, value.get<std::string>());
  } else if (value.is_number_unsigned()) {
    writer->field(key, value.get<uint64_t>());
  } else {
    writer->field(key, value.get<int64_t>());
  }
}

TEST(JsonWriter, LaysOutADocumentAsTheLibraryDoes) {
  const char* documents[] = {
      R"({})",
      R"([])",
      R"({"a": [], "b": {}, "c": null, "d": [[], [1, 2], [{}]], "e": {"f": {"g": -7}}})",
      R"({"big": 18446744073709551615, "small": -9223372036854775808, "zero": 0})",
      R"([{"name": "x"}, {"name": "y", "fee_yen": 10}, [null, "z"]])",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    written.clear();
    ExportOut out(keep);
    JsonWriter writer(&out);
    write_value(&writer, nullptr, Json::parse(text));
    writer.finish();
    out.finish();
    EXPECT_EQ(written, Json::parse(text).dump(2) + "\n");
  }
}

TEST(JsonWriter, EscapesTextAndReplacesBytesThatAreNoUtf8) {
  const std::string texts[] = {
      std::string("CTL\x01\x1b[2JZ"), "q\"uote\\back\tslash\r\n", u8"草の根", "\xff\xfe bad", "\x81",
      std::string("nul\0inside", 10),
      // Written as they stand or through the library: plain text and the
      // edges of well-formed UTF-8 (overlong, surrogate, above U+10FFFF,
      // cut short, the last character there is).
      "1994-03-05", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe3\x81", "\xf4\x8f\xbf\xbf",
      u8"\u00e9\u3042\U0001F600",
  };
  for (const std::string& text : texts) {
    written.clear();
    ExportOut out(keep);
    JsonWriter writer(&out);
    writer.open_array();
    writer.field(nullptr, text);
    writer.close();
    writer.finish();
    out.finish();
    EXPECT_EQ(written, Json::array({text}).dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  }
}

// The library leaves DEL raw; here it is escaped like every other control.
TEST(JsonWriter, EscapesDelete) {
  const std::pair<std::string, std::string> cases[] = {
      {"\x7f", R"("\u007f")"},
      {"CTL\x01\x1b[2J\x7fZ", R"("CTL\u0001\u001b[2J\u007fZ")"},
      {"\x7f\x7f\xff\x7f", u8"\"\\u007f\\u007f\uFFFD\\u007f\""},
      {u8"草\x7f", u8"\"草\\u007f\""},
  };
  for (const auto& [text, json] : cases) {
    written.clear();
    ExportOut out(keep);
    JsonWriter writer(&out);
    writer.field(nullptr, text);
    out.finish();
    EXPECT_EQ(written, json);
  }
}

TEST(ExportOut, HandsOnEveryByteInOrderInPiecesOfBoundedSize) {
  written.clear();
  static size_t largest;
  largest = 0;
  ExportOut out([](const std::string& bytes) {
    largest = std::max(largest, bytes.size());
    written += bytes;
  });
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    std::string row = std::to_string(i) + ",row\r\n";
    out.add(row);
    expected += row;
  }
  out.finish();
  EXPECT_EQ(written, expected);
  // Held until a piece is full, never the whole export.
  EXPECT_LT(largest, 80u * 1024);
}

}  // namespace
