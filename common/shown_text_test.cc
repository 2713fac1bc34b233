#include "common/shown_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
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
// other is Shift-JIS. No control character of a name passes: neither C0,
// nor C1, nor a bidirectional control.
TEST(ShownText, NamesAsTheyAre) {
  const std::string rlo = u8"\u202E", lri = u8"\u2066", csi = u8"\u009B";
  const struct {
    Charset charset;
    std::string name;
    std::string out;
  } cases[] = {
      {Charset::kUtf8, u8"日本語/通話.tel", u8"日本語/通話.tel"},
      {Charset::kUtf8, "通話.tel", u8"通話.tel"},  // Shift-JIS, not UTF-8
      {Charset::kUtf8, u8"A" + csi + "2J" + rlo + "x" + lri + u8"\u009D0\u009C\007", "A" + kFffd + "2J" + kFffd + "x" + kFffd + kFffd + "0" + kFffd + kFffd},
      {Charset::kUtf8, u8"\u2029\u200F é", u8"\u2029\u200F é"},  // not among the controls
      {Charset::kCp932, u8"日本語 é😀", "日本語 ??"},
      {Charset::kCp932, u8"x" + csi + rlo, "x??"},
      {Charset::kCp932, "通話", "通話"},
      {Charset::kEucJp, u8"日本語", "\xc6\xfc\xcb\xdc\xb8\xec"},
      {Charset::kEucJp, "通話", "\xc4\xcc\xcf\xc3"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.charset, c.name, Piece::kName), c.out) << c.name;
}

// The program's UTF-8 (an export) keeps its line ends and the isolates
// that set its names apart; a C1 control or an override in it shows as a
// replacement on a terminal.
TEST(ShownText, OwnUtf8KeepsLineEndsAndIsolatesNotC1OrOverrides) {
  EXPECT_EQ(shown(Charset::kUtf8, u8"{\n  \"名\": \"a\u009Bb\u202Ec\"\r\n", Piece::kUtf8),
            u8"{\n  \"名\": \"a\uFFFDb\uFFFDc\"\r\n");
  EXPECT_EQ(shown(Charset::kUtf8, u8"<title>\u2068名\u2069</title>\n", Piece::kUtf8), u8"<title>\u2068名\u2069</title>\n");
  EXPECT_EQ(shown(Charset::kCp932, u8"名\t\u202D\n", Piece::kUtf8), "名\t?\n");
}

// ASCII needs no converter: the last words after a failed allocation go
// out on every terminal while the system's converters cannot be opened,
// and the first character that needs one fails the run, never a silent
// replacement.
TEST(ShownText, AsciiNeedsNoConverterAndTheRestThrows) {
  converter_open_fault(ENOMEM);
  for (Charset charset : {Charset::kUtf8, Charset::kCp932, Charset::kEucJp}) {
    EXPECT_EQ(shown(charset, "davo: out of memory\n", Piece::kOwn), "davo: out of memory\n");
    EXPECT_EQ(shown(charset, "A\007", Piece::kName), "A" + std::string(charset == Charset::kUtf8 ? kFffd : "?"));
    EXPECT_THROW(shown(charset, "電話", Piece::kData), std::bad_alloc);
  }
  EXPECT_THROW(shown(Charset::kEucJp, u8"日本", Piece::kName), std::bad_alloc);
  converter_open_fault(0);
}
