#include "common/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a terminal of charset is sent for one piece.
std::string shown(Charset charset, const std::string& bytes, Piece piece) {
  ShownText text(charset);
  std::string out;
  text.convert(bytes.data(), bytes.size(), piece, &out);
  text.finish(&out);
  return out;
}

const std::string kFffd = u8"\uFFFD";

}  // namespace

// The stream (Shift-JIS) on each terminal: UTF-8, the bytes as they are,
// EUC-JP; what is no character of the set, and a control byte of data,
// becomes the set's replacement.
TEST(ShownText, TheStreamInEachCharacterSet) {
  const struct {
    Charset charset;
    Piece piece;
    std::string bytes;
    std::string out;
  } cases[] = {
      {Charset::kCp932, Piece::kOwn, "電話 \xb1 \033[K", "電話 \xb1 \033[K"},
      {Charset::kCp932, Piece::kData, "K1\x9b" "2J\x9d" "0;T\x9c", "K1?2J?0;T?"},  // C1 bytes of no pair
      {Charset::kCp932, Piece::kData, "\x80\xa0\xfd\xff\x85\x40|", "????" "?@|"},
      {Charset::kCp932, Piece::kData, "A\033[2J\007", "A?[2J?"},
      {Charset::kEucJp, Piece::kOwn, "電話 \xb1 \033[K", "\xc5\xc5\xcf\xc3 \x8e\xb1 \033[K"},
      {Charset::kEucJp, Piece::kData, "\x9b" "2J\x87\x40\x81", "?2J??"},  // EUC-JP lacks ①
      {Charset::kUtf8, Piece::kData, "\x9b" "2J\x80\x87\x40", kFffd + "2J" + kFffd + u8"①"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.charset, c.bytes, c.piece), c.out) << c.bytes;
}

// A name that is well-formed UTF-8 is UTF-8, in the terminal's set; any
// other is Shift-JIS. No control byte of a name passes.
TEST(ShownText, NamesAsTheyAre) {
  const struct {
    Charset charset;
    std::string name;
    std::string out;
  } cases[] = {
      {Charset::kUtf8, u8"日本語/通話.tel", u8"日本語/通話.tel"},
      {Charset::kUtf8, "通話.tel", u8"通話.tel"},  // Shift-JIS, not UTF-8
      {Charset::kUtf8, u8"名\033[2J\007", u8"名" + kFffd + "[2J" + kFffd},
      {Charset::kCp932, u8"日本語 é😀", "日本語 ??"},
      {Charset::kCp932, "通話", "通話"},
      {Charset::kEucJp, u8"日本語", "\xc6\xfc\xcb\xdc\xb8\xec"},
      {Charset::kEucJp, "通話", "\xc4\xcc\xcf\xc3"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.charset, c.name, Piece::kName), c.out) << c.name;
}
