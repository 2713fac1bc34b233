// The streaming reader hands out the pieces that reading the whole log in
// text mode and cutting it with a line read of 90 bytes gave.
#include "report/read/log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "bench/log_generator.h"
#include "common/cp932_utf8.h"
#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/program_run.h"

namespace {

struct Piece {
  std::string bytes;
  size_t line_length;
  bool operator==(const Piece& o) const { return bytes == o.bytes && line_length == o.line_length; }
};

void PrintTo(const Piece& piece, std::ostream* out) {
  *out << piece.line_length << " \"";
  for (unsigned char c : piece.bytes) {
    if (c >= 0x20 && c < 0x7F) {
      *out << c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      *out << hex;
    }
  }
  *out << '"';
}

// The reader that came before, kept as the reference: the whole file with
// CR dropped and 0x1A ending it, then pieces of at most 89 bytes that end
// after an LF; the line stops at the piece's first LF or NUL.
std::vector<Piece> reference_pieces(const std::string& file) {
  std::string text;
  for (char c : file) {
    if (c == '\x1a') break;
    if (c != '\r') text.push_back(c);
  }
  std::vector<Piece> pieces;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t n = 0;
    while (n < 90 - 1 && pos + n < text.size()) {
      char c = text[pos + n++];
      if (c == '\n') break;
    }
    std::string piece = text.substr(pos, n);
    pieces.push_back(Piece{piece, piece.find_first_of(std::string("\n\0", 2))});
    if (pieces.back().line_length == std::string::npos) pieces.back().line_length = n;
    pos += n;
  }
  return pieces;
}

// The pieces of the log at path, read chunk_bytes at a time; from begin,
// when it is not 0, as a stretch to the end. utf8, when given, says how
// its lines become CP932, and in_place (if not null) counts those made in
// place.
std::vector<Piece> reader_pieces(const std::string& path, size_t chunk_bytes, const Utf8Way* utf8 = nullptr,
                                 unsigned long long begin = 0, uint64_t* in_place = nullptr) {
  LogReader reader(chunk_bytes);
  std::string error;
  InputFile file;
  EXPECT_TRUE(file.open(path.c_str(), &error)) << error;
  if (begin == 0)
    reader.read_whole(&file);
  else
    reader.read_stretch(&file, begin, file.size());
  if (utf8 != nullptr) reader.decode_utf8(*utf8);
  std::vector<Piece> pieces;
  LogPiece piece;
  while (reader.reads_utf8_in_place() ? reader.next_utf8(&piece) : reader.next(&piece)) {
    char after = piece.bytes[piece.line_length];
    EXPECT_TRUE(after == '\n' || after == '\0') << "after piece " << pieces.size();
    pieces.push_back(Piece{std::string(piece.bytes, piece.size), piece.line_length});
  }
  EXPECT_EQ(reader.error(), "");
  if (in_place != nullptr) *in_place = reader.lines_in_place();
  return pieces;
}

std::string read_fixture(const std::string& name) {
  std::string path = fixture(name);
  FILE* f = std::fopen(path.c_str(), "rb");
  std::string bytes;
  if (f == nullptr) return bytes;
  for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<char>(c));
  std::fclose(f);
  return bytes;
}

// What the system's converter makes of a UTF-8 text, line by line.
std::string plain_lines(const std::string& utf8) {
  std::string cp932;
  PlainUtf8ToSjis plain;
  for (size_t at = 0; at < utf8.size();) {
    size_t end = std::min(utf8.find('\n', at), utf8.size() - 1) + 1;
    plain.convert_line(utf8.data() + at, end - at, &cp932);
    at = end;
  }
  return cp932;
}

// Reads the UTF-8 log at path for each chunk size, converted and in
// place: the pieces of cp932.
void expect_utf8_pieces(const std::string& path, const std::string& cp932, const std::vector<size_t>& chunk_sizes,
                        unsigned long long begin = 0) {
  std::vector<Piece> expected = reference_pieces(cp932);
  for (Utf8Way way : {Utf8Way::kConverted, Utf8Way::kInPlace}) {
    for (size_t chunk : chunk_sizes) {
      std::vector<Piece> got = reader_pieces(path, chunk, &way, begin);
      ASSERT_EQ(got.size(), expected.size()) << "chunk " << chunk << (way == Utf8Way::kInPlace ? ", in place" : "");
      for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "chunk " << chunk << ", piece " << i
                                       << (way == Utf8Way::kInPlace ? ", in place" : "");
    }
  }
}

// Compares both readers on bytes for every chunk size given.
void expect_same_pieces(const std::string& bytes, const std::vector<size_t>& chunk_sizes) {
  std::string path = make_temp_dir() + "/LOG.TEL";
  write_file(path, bytes);
  std::vector<Piece> expected = reference_pieces(bytes);
  for (size_t chunk : chunk_sizes) {
    std::vector<Piece> got = reader_pieces(path, chunk);
    ASSERT_EQ(got.size(), expected.size()) << "chunk " << chunk;
    for (size_t i = 0; i < got.size(); ++i)
      ASSERT_EQ(got[i], expected[i]) << "chunk " << chunk << ", piece " << i;
  }
}

}  // namespace

TEST(LogReader, AwkwardLinesAsBefore) {
  // 88, 89, 90 and 200 bytes, CRs inside, NULs at 60 and 45, empty lines,
  // a CR at byte 89, no LF before 0x1A, and a line after it.
  std::string awkward = read_fixture("awkward_lines.tel");
  ASSERT_FALSE(awkward.empty());
  // Every chunk end falls somewhere in these lines for one of the sizes.
  std::vector<size_t> chunks = {1, 2, 3, 5, 64, 88, 89, 90, 91, 179, 256, kChunkBytes};
  expect_same_pieces(awkward, chunks);
  // The file cut before its 0x1A: the last line ends without an LF.
  expect_same_pieces(awkward.substr(0, awkward.find('\x1a')), chunks);

  // What the pieces are, for the record: each line's length as the parser sees it.
  std::vector<size_t> lines;
  for (const Piece& piece : reference_pieces(awkward)) lines.push_back(piece.line_length);
  EXPECT_EQ(lines, (std::vector<size_t>{88, 89, 0, 89, 1, 89, 89, 22, 75, 60, 45, 0, 0, 0, 89, 0, 70}));
}

TEST(LogReader, GeneratedLogAsBefore) {
  LogShape shape;
  shape.lines = 30000;
  shape.names = 500;
  shape.seed = 7;
  expect_same_pieces(generate_log(shape), {4093, 65536 + 7, kChunkBytes});
}

// A UTF-8 log reads as the lines that the system's converter makes of it,
// however its chunks cut its characters and lines: a long line held over
// several chunks among them.
TEST(LogReader, Utf8LogAsTheSystemConvertsItLineByLine) {
  LogShape shape;
  shape.lines = 300;
  shape.names = 50;
  std::string utf8 = sjis_to_utf8(generate_log(shape));
  utf8 += "   5000 \x89\x7e CP932 \xe5\x86\n" + std::string(70000, 'x') + u8"円 held\n";
  utf8 += u8"é😀 lacking, and no line feed 回";
  std::string path = make_temp_dir() + "/LOG.TEL";
  write_file(path, utf8);
  expect_utf8_pieces(path, plain_lines(utf8), {1, 2, 5, 89, 4093, kChunkBytes});
}

// A line too long to hold is read as the plain converter reads it whole,
// whether it is well-formed or not and wherever that shows: in the part
// held, after it, at the line's very end, or in a character the log's end
// cuts short; read whole or as a stretch, however the chunks cut it.
TEST(LogReader, ALongLineReadsAsTheSystemConvertsItWhole) {
  const std::string units = utf8_records_line(1600);  // 142,400 bytes
  const std::string ill = "\xff";
  const std::string cases[] = {
      units + "\n",
      units + ill + "\n",
      ill + units + "\n",
      units.substr(0, 70000) + ill + units.substr(70000) + "\n",
      units.substr(0, 100000) + ill + units.substr(100000) + "\n",
      units + u8"\U0001F600\n",
      units.substr(0, 65537) + "\xe3\x81" + units.substr(65537) + "\n",
      units + "\xe3\x81",
      units + u8"あ",
  };
  const std::string first = u8"1994/03/02  21:30:15  [00:01:00]      10 円 [1234-56-7890] 先\n";
  std::string path = make_temp_dir() + "/LOG.TEL";
  for (size_t c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
    SCOPED_TRACE("case " + std::to_string(c));
    std::string log = first + cases[c] + (cases[c].back() == '\n' ? cases[c] + first : std::string());
    write_file(path, log);
    expect_utf8_pieces(path, plain_lines(log), {89, 4093, kChunkBytes});
    expect_utf8_pieces(path, plain_lines(log.substr(first.size())), {4093, kChunkBytes}, first.size());
  }
}

// A byte-order mark is dropped where the log starts, however the chunks
// cut it; one that starts a later line or a stretch is that line's.
TEST(LogReader, AByteOrderMarkIsDroppedOnlyWhereTheLogStarts) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string rest = u8"回 one\n" + mark + u8"two\n";
  std::string path = make_temp_dir() + "/LOG.TEL";
  write_file(path, mark + rest);
  expect_utf8_pieces(path, plain_lines(rest), {1, 2, 3, 4, kChunkBytes});
  expect_utf8_pieces(path, plain_lines(mark + u8"two\n"), {1, 2, kChunkBytes}, mark.size() + rest.find('\n') + 1);
  // Only its start, and then the log ends: the bytes are data.
  write_file(path, mark.substr(0, 2));
  expect_utf8_pieces(path, mark.substr(0, 2), {1, kChunkBytes});
  write_file(path, mark);
  expect_utf8_pieces(path, "", {1, kChunkBytes});
}

// Read in place, a UTF-8 log gives the pieces of the converted path, its
// plain twin, whatever the lines hold and wherever the chunks cut them.
TEST(LogReader, Utf8InPlaceAsConverted) {
  const std::string yen = u8"円";
  // The head of a layout-1 record, 44 bytes with its fee's 円.
  const std::string head = "1994/03/01  10:00:00  [00:01:00]     100 " + yen + " ";
  struct Text {
    const char* what;
    std::string bytes;
  };
  std::vector<Text> texts;
  // 86 to 92 bytes before the line end, with 0 to 4 two-byte characters
  // of three UTF-8 bytes: CP932 forms of 82 to 92 bytes, on both sides of 89.
  std::string around;
  for (size_t length = 86; length <= 92; ++length) {
    for (int kanji = 0; kanji <= 4; ++kanji) {
      std::string line = head + "[1234-56-7890] ";
      for (int k = 0; k < kanji; ++k) line += u8"草";
      line += std::string(length - line.size() - 3, 'N') + yen;
      around += line + (kanji % 2 ? "\r\n" : "\n");
    }
  }
  texts.push_back({"88, 89 and 90 bytes around CP932's 89", around});
  std::string plain = head + "[1234-56-7890] " + u8"草の根ネット\r\n";
  texts.push_back({"a lone CR", plain + head + "\r[CR] NET\r\n" + plain});
  texts.push_back({"a NUL", plain + head + std::string(1, '\0') + u8"草\r\n" + plain});
  texts.push_back({"a 0x1A", plain + plain + head + u8"草\x1a after the end\r\n" + plain});
  texts.push_back({"no LF at the end", plain + plain + head + u8"最後"});
  texts.push_back({"not UTF-8 in the marker", plain + head + "[12\x81-56-7890] " + u8"草\n" + plain});
  texts.push_back({"not UTF-8 in the fee",
                   plain + "1994/03/01  10:00:00  [00:01:00]    1\xe5\x86" + "0 " + yen + " [1234-56-7890] X\n" + plain,
});
  std::string long_run;
  for (int k = 0; k < 22; ++k) long_run += u8"草";  // 66 bytes
  texts.push_back({"a run over 64 bytes", plain + "1994/03/01 " + long_run + "\n" + plain});
  // The longest run the table keeps, and one byte more.
  texts.push_back({"runs of 32 and 33 bytes",
                   plain + head + long_run.substr(0, 30) + "\xc3\xa9" + "\n" + head + long_run.substr(0, 33) + "\n" + plain});
  std::string forty;
  for (int k = 0; k < 40; ++k) forty += yen;
  texts.push_back({"a line of 40 円", plain + forty + "\r\n" + plain});
  texts.push_back({"a leading byte-order mark", "\xef\xbb\xbf" + plain + plain + "\xef\xbb\xbf" + plain});
  // More distinct runs than the table has slots, each met twice: a run
  // that lost its slot is converted again.
  const char* const kanji[] = {u8"草", u8"の", u8"根", u8"星", u8"空", u8"海", u8"山", u8"川", u8"電", u8"話",
                               u8"町", u8"駅", u8"ア", u8"イ", u8"ウ", u8"カ", u8"サ", u8"タ", u8"ナ", u8"ハ"};
  std::string many;
  for (int round = 0; round < 2; ++round)
    for (const char* a : kanji)
      for (const char* b : kanji)
        for (const char* c : {u8"ネ", u8"ト"}) many += head + "[1234-56-7890] " + a + b + "-" + c + "\r\n";
  texts.push_back({"more runs than slots", many});
  LogShape shape;
  shape.lines = 3000;
  shape.names = 300;
  texts.push_back({"a generated log", sjis_to_utf8(generate_log(shape))});

  std::string path = make_temp_dir() + "/LOG.TEL";
  const Utf8Way converted = Utf8Way::kConverted;
  const Utf8Way in_place = Utf8Way::kInPlace;
  for (const Text& text : texts) {
    SCOPED_TRACE(text.what);
    write_file(path, text.bytes);
    for (size_t chunk : {1, 3, 89, 90, 97, 4093, 65536}) {
      std::vector<Piece> expected = reader_pieces(path, chunk, &converted);
      uint64_t lines_in_place = 0;
      std::vector<Piece> got = reader_pieces(path, chunk, &in_place, 0, &lines_in_place);
      ASSERT_EQ(got.size(), expected.size()) << "chunk " << chunk;
      for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "chunk " << chunk << ", piece " << i;
      // Nearly every line here is one the reader can take where it stands.
      if (chunk >= 4093) {
        EXPECT_GT(lines_in_place, 0u) << "chunk " << chunk;
      }
    }
  }
}

TEST(LogReader, FailuresSayWhy) {
  std::string error;
  InputFile missing;
  EXPECT_FALSE(missing.open("/nonexistent/LOG.TEL", &error));
  EXPECT_EQ(error, "No such file or directory");
  // A directory opens but cannot be read.
  InputFile directory;
  ASSERT_TRUE(directory.open(make_temp_dir().c_str(), &error));
  LogReader reader;
  reader.read_whole(&directory);
  LogPiece piece;
  EXPECT_FALSE(reader.next(&piece));
  EXPECT_EQ(reader.error(), "Is a directory");
}
