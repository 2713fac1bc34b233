#include "common/cp932_utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "common/terminal_text.h"
#include "common/shown_text.h"

namespace {

std::string convert_bytewise(const std::string& sjis, bool finish = true) {
  ShownText converter(Charset::kUtf8);
  std::string out;
  for (char c : sjis) converter.convert(&c, 1, Piece::kOwn, &out);
  if (finish) converter.finish(&out);
  return out;
}

const std::string kReplacement = u8"\uFFFD";

}  // namespace

TEST(ShownText, ConvertsOneByteAtATime) {
  EXPECT_EQ(convert_bytewise("PELKO  専用　電話料金計算プログラム"),
            u8"PELKO  専用　電話料金計算プログラム");
  EXPECT_EQ(convert_bytewise("\033[45m=回\r\n"), u8"\033[45m=回\r\n");
  EXPECT_EQ(convert_bytewise("\xb1\xb2"), u8"ｱｲ");  // half-width katakana
}

TEST(ShownText, ConvertsWholeBuffers) {
  ShownText converter(Charset::kUtf8);
  std::string out;
  std::string text = "データが有りません (@o@)";
  converter.convert(text.data(), text.size(), Piece::kOwn, &out);
  converter.finish(&out);
  EXPECT_EQ(out, u8"データが有りません (@o@)");
}

TEST(ShownText, LoneLeadByteBecomesAReplacement) {
  std::string cut = std::string("専用").substr(0, 3) + " |";  // a field cut in a character
  EXPECT_EQ(convert_bytewise(cut), u8"専" + kReplacement + " |");
  EXPECT_EQ(convert_bytewise(std::string("\x90", 1)), kReplacement);
  EXPECT_EQ(convert_bytewise(std::string("\x90", 1), false), "");
  EXPECT_EQ(convert_bytewise("\x90\033[K"), kReplacement + "\033[K");
}

// A lead byte and a byte with which it forms no character: the lead byte
// is one replacement, an ASCII byte after it is kept, any other goes with it.
TEST(ShownText, UnpairedLeadByteKeepsTheAsciiByteAfterIt) {
  EXPECT_EQ(convert_bytewise("\xfc|"), kReplacement + "|");
  EXPECT_EQ(convert_bytewise("\x85\x40|"), kReplacement + "@|");  // 0x8540 is no character
  EXPECT_EQ(convert_bytewise("\x85\x81|"), kReplacement + "|");
  EXPECT_EQ(convert_bytewise("\x95\x94|"), u8"部|");
}

TEST(ShownText, WholeTextsReplaceWhatIsNotCp932) {
  const struct {
    std::string sjis;
    std::string utf8;
  } cases[] = {
      {"草の根ネット", u8"草の根ネット"},
      {"\xff" "ABC", kReplacement + "ABC"},
      {"AB\x81 C", "AB" + kReplacement + " C"},  // lead byte without its trail byte
      {"AB\x81", "AB" + kReplacement},           // lead byte at the end
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(sjis_to_utf8(c.sjis), c.utf8) << c.sjis;
}

// Text from data shows every control byte as U+FFFD; the program's own
// bytes keep theirs, and plain text drops its sequences only.
TEST(ShownText, ControlBytesOfDataBecomeReplacements) {
  const struct {
    std::string bytes;
    std::string as_own;
    std::string as_data;
  } cases[] = {
      {"\033]0;t\007名", u8"\033]0;t\007名", kReplacement + "]0;t" + kReplacement + u8"名"},
      {"\033[2J\r\n\t\177", "\033[2J\r\n\t\177", kReplacement + "[2J" + kReplacement + kReplacement + kReplacement + kReplacement},
      {std::string("\x81\033", 2), kReplacement + "\033", kReplacement + kReplacement},  // a lead byte, then ESC
  };
  for (const auto& c : cases) {
    ShownText own(Charset::kUtf8), data(Charset::kUtf8);
    std::string own_out, data_out;
    own.convert(c.bytes.data(), c.bytes.size(), Piece::kOwn, &own_out);
    own.finish(&own_out);
    data.convert(c.bytes.data(), c.bytes.size(), Piece::kData, &data_out);
    data.finish(&data_out);
    EXPECT_EQ(own_out, c.as_own);
    EXPECT_EQ(data_out, c.as_data);
  }
  PlainText plain;
  std::string out;
  std::string own = "\033[45m==\033[00m\r\n";
  std::string data = "A\033[2J\007";
  plain.convert(own.data(), own.size(), Piece::kOwn, &out);
  plain.convert(data.data(), data.size(), Piece::kData, &out);
  plain.finish(&out);
  EXPECT_EQ(out, "==\nA" + kReplacement + "[2J" + kReplacement);
  std::string cp932;
  substitute_controls(data.data(), data.size(), kControlSubstituteCp932, &cp932);
  EXPECT_EQ(cp932, "A?[2J?");
}

// Spaces at a line end go, also when the line's pieces come in several
// calls, own text and data mixed; spaces inside a line stay.
TEST(PlainText, DropsTheSpacesAtLineEnds) {
  PlainText plain;
  std::string out;
  const struct {
    std::string bytes;
    bool data;
  } pieces[] = {{"a  ", false}, {"b ", true}, {"  \033[K\r\n", false}, {"  c", true}, {"   ", false},
                {"\n\n", false}, {"d ", true}, {" ", false}};
  for (const auto& piece : pieces) plain.convert(piece.bytes.data(), piece.bytes.size(), piece.data ? Piece::kData : Piece::kOwn, &out);
  plain.finish(&out);
  EXPECT_EQ(out, "a  b\n  c\n\nd");
}

TEST(Utf8ToSjis, LinesOfUtf8BecomeCp932AndOthersStayAsTheyAre) {
  const struct {
    std::string line;
    std::string cp932;
  } cases[] = {
      {u8"1994/01/12 草の根ネット ｱ\r\n", "1994/01/12 草の根ネット \xb1\r\n"},
      {u8"〜－‖ plain", "〜－‖ plain"},              // the forms of other Shift-JIS converters
      {u8"é😀 BBS", "?? BBS"},                       // one '?' for each character CP932 lacks
      {u8"①㈱ 髙﨑 ⅰ￤ ≒", "①㈱ 髙﨑 ⅰ￤ ≒"},              // the NEC and IBM extensions
      {"   5000 円 [0000-00-0000]", "   5000 円 [0000-00-0000]"},  // CP932 already: not UTF-8
      {"ASCII only\n", "ASCII only\n"},
      {"\xed\xa0\x80 surrogate", "\xed\xa0\x80 surrogate"},
      {u8"a line that ends in a cut 円" + std::string("\xe5\x86", 2), u8"a line that ends in a cut 円" + std::string("\xe5\x86", 2)},
      {u8"§ \xe0\x82\xa7 overlong", u8"§ \xe0\x82\xa7 overlong"},  // § is in CP932, its overlong form no character
  };
  Utf8ToSjis converter;
  PlainUtf8ToSjis plain;
  for (const auto& c : cases) {
    std::string out = "kept ";
    converter.convert_line(c.line.data(), c.line.size(), &out);
    EXPECT_EQ(out, "kept " + c.cp932) << c.line;
    out = "kept ";
    plain.convert_line(c.line.data(), c.line.size(), &out);
    EXPECT_EQ(out, "kept " + c.cp932) << c.line;
  }
}

namespace {

// The CP932 of text by the plain converter, line by line.
std::string plain_lines(const std::string& text) {
  PlainUtf8ToSjis plain;
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t lf = text.find('\n', at);
    size_t end = lf == std::string::npos ? text.size() : lf + 1;
    plain.convert_line(text.data() + at, end - at, &out);
    at = end;
  }
  return out;
}

// Expects the converter to make of the lines of text what the plain one
// does: all at once, and with the text cut after each of its bytes in
// turn for the unfinished rest.
void expect_as_plain(const std::string& text, bool every_cut) {
  Utf8ToSjis converter;
  std::string expected = plain_lines(text);
  std::string out(text.size(), '\0');
  size_t used;
  out.resize(converter.convert_lines(text.data(), text.size(), true, &out[0], &used));
  EXPECT_EQ(used, text.size());
  ASSERT_TRUE(out == expected) << "whole text of " << text.size() << " bytes";
  for (size_t cut = 0; every_cut && cut <= text.size(); ++cut) {
    std::string part(cut, '\0');
    part.resize(converter.convert_lines(text.data(), cut, false, &part[0], &used));
    size_t line_end = text.rfind('\n', cut == 0 ? 0 : cut - 1);
    size_t finished = cut == 0 || line_end == std::string::npos ? 0 : line_end + 1;
    ASSERT_EQ(used, finished) << "cut at " << cut;
    ASSERT_EQ(part, plain_lines(text.substr(0, finished))) << "cut at " << cut;
  }
}

std::string utf8_of(uint32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace

// Every character of the plane, the surrogates' forms among them, at the
// start of a line and after ASCII runs of every length a step holds, met
// for the first time and again.
TEST(Utf8ToSjis, EveryCharacterOfThePlaneAsTheSystemConverts) {
  std::string text;
  for (uint32_t code = 0x80; code < 0x10000; ++code) {
    std::string c = utf8_of(code);
    text += c + std::string(code % 19, 'a') + c + " " + c + c + "|\n";
  }
  for (uint32_t code : {0x10000u, 0x1F600u, 0x10FFFFu}) text += utf8_of(code) + " beyond the plane\n";
  expect_as_plain(text, false);
}

TEST(Utf8ToSjis, MixedLinesAsTheSystemConvertsCutAnywhere) {
  std::string text = u8"1988/01/01  10:07:42  [02:30:37]    5029 円 [6446-59-7935] 星ハウ108\n";
  text += "   5000 \x89\x7e CP932\n";                                 // not UTF-8: as it stands
  text += u8"é😀 BBS ①髙\n\n" + std::string("\xe5\x86\n", 3) + u8"ｱｲ終\n";  // lacking, cut by its LF, half-width
  text += u8"no line feed 回";
  expect_as_plain(text, true);
}
