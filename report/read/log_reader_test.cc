// The streaming reader hands out the pieces that reading the whole log in
// text mode and cutting it with a line read of 90 bytes gave.
#include "report/read/log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// when it is not 0, as a stretch to the end.
std::vector<Piece> reader_pieces(const std::string& path, size_t chunk_bytes, bool utf8 = false,
                                 unsigned long long begin = 0) {
  LogReader reader(chunk_bytes);
  std::string error;
  InputFile file;
  EXPECT_TRUE(file.open(path.c_str(), &error)) << error;
  if (begin == 0)
    reader.read_whole(&file);
  else
    reader.read_stretch(&file, begin, file.size());
  if (utf8) reader.decode_utf8();
  std::vector<Piece> pieces;
  LogPiece piece;
  while (reader.next(&piece)) {
    char after = piece.bytes[piece.line_length];
    EXPECT_TRUE(after == '\n' || after == '\0') << "after piece " << pieces.size();
    pieces.push_back(Piece{std::string(piece.bytes, piece.size), piece.line_length});
  }
  EXPECT_EQ(reader.error(), "");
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

// Reads the UTF-8 log at path for each chunk size: the pieces of cp932.
void expect_utf8_pieces(const std::string& path, const std::string& cp932, const std::vector<size_t>& chunk_sizes,
                        unsigned long long begin = 0) {
  std::vector<Piece> expected = reference_pieces(cp932);
  for (size_t chunk : chunk_sizes) {
    std::vector<Piece> got = reader_pieces(path, chunk, true, begin);
    ASSERT_EQ(got.size(), expected.size()) << "chunk " << chunk;
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "chunk " << chunk << ", piece " << i;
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
