// The streaming log reader: fixed chunks of the file in, pieces of at most
// kPieceBytes bytes out, as a text-mode line read of 90 bytes gives them.
#ifndef DAVO_REPORT_READ_LOG_READER_H
#define DAVO_REPORT_READ_LOG_READER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/platform/files.h"
#include "report/read/log_encoding.h"
#include "report/read/utf8_runs.h"

// The most bytes a piece holds: a line read of 90 bytes keeps one for its NUL.
constexpr size_t kPieceBytes = 89;
// The size of each read: big enough that reads are few, small enough to
// stay in the cache (and far from the log's size: memory stays constant).
constexpr size_t kChunkBytes = 64 * 1024;

// The index of the first LF, CR, NUL or 0x1A in the n bytes at p, or n:
// where a line ends or needs the reading rules.
size_t first_special(const char* p, size_t n);

// The bytes one block test of a line reads: the longest line read where it
// stands, with its CR LF, in whole blocks of 16.
constexpr size_t kLineWindow = 96;

// first_special of the kLineWindow bytes at p, all tested at once.
size_t window_special(const char* p);

// How a UTF-8 log becomes CP932. In place, davo -F on bench's UTF-8 copy
// takes 0.93-0.97 of the converted path's time (1M lines, 1 CPU) and 0.94
// of its CPU time on 8; with 10,000 names -MBX takes 1.06-1.09 (alternated
// pairs, load 2-19 on 15).
enum class Utf8Way {
  kConverted,  // every chunk converted before it is cut: the plain twin
  kInPlace,    // nearly every line where it stands, the rest converted
};

// One piece of the log, valid until the next call of LogReader::next.
struct LogPiece {
  const char* bytes;   // the piece; bytes[line_length] is an LF or a NUL
  size_t size;         // its bytes, a final LF included
  size_t line_length;  // the line the parser sees: up to its first LF or NUL
};

// Hands out the log's pieces: CR bytes dropped wherever they stand, byte
// 0x1A ends the log, a piece ends after its first LF or at kPieceBytes.
class LogReader {
 public:
  // Reads the log chunk_bytes at a time (tests choose small chunks).
  explicit LogReader(size_t chunk_bytes = kChunkBytes);
  // Reads file, which is open and outlives the reader, from where it
  // stands, after the bytes of ahead (read from it before).
  void read_whole(const InputFile* file, std::string ahead = std::string());
  // Reads only bytes begin to end of file, which is open and outlives the
  // reader; begin is the start of the file or follows an LF.
  void read_stretch(const InputFile* file, unsigned long long begin, unsigned long long end);
  // Reads the log as UTF-8: each line becomes CP932 before it is cut into
  // pieces, so the pieces are those of the log saved in CP932; a
  // byte-order mark that starts the log is dropped. Called after
  // read_whole or read_stretch. Read in place, next_utf8 hands out the
  // pieces.
  void decode_utf8(Utf8Way way);
  // True when the pieces are to be taken with next_utf8, not next.
  bool reads_utf8_in_place() const { return runs_ != nullptr; }
  // The next piece; false at the end of the log or when a read failed.
  bool next(LogPiece* piece) {
    // Nearly every line lies whole in the chunk with room to spare, and
    // ends in its only LF or CR LF.
    if (end_ - at_ >= kLineWindow) {
      char* p = data_ + at_;
      size_t i = window_special(p);
      if (i <= kLongestInPlace && (p[i] == '\n' || (p[i] == '\r' && p[i + 1] == '\n'))) {
        at_ += p[i] == '\n' ? i + 1 : i + 2;
        p[i] = '\n';  // the piece as it reads with its CR dropped
        *piece = LogPiece{p, i + 1, i};
        return true;
      }
    }
    return next_other(piece);
  }
  // next for a log read as UTF-8 in place: a line of at most
  // kLongestInPlace bytes whose only special bytes are its LF or CR LF,
  // whole in the chunk, becomes CP932 where it stands; any other line,
  // and the log's first, takes the converted path, which hands back once
  // it holds no part of a line.
  bool next_utf8(LogPiece* piece);
  // Why the log could not be read to its end; empty when it could.
  const std::string& error() const { return error_; }
  // True once a byte 0x1A ended the log: nothing after it is read.
  bool saw_end_byte() const { return saw_end_byte_; }
  // The lines next_utf8 has made CP932 where they stand.
  uint64_t lines_in_place() const { return lines_in_place_; }
  // True once any byte of the log was read.
  bool read_any() const { return read_any_; }

 private:
  // An ordinary line, handed out where it lies: this many bytes before LF.
  static constexpr size_t kLongestInPlace = kPieceBytes - 1;
  // The bytes that hold the longest such line with its CR LF.
  static constexpr size_t kWindow = kLongestInPlace + 2;

  bool next_other(LogPiece* piece);
  bool next_in_place(LogPiece* piece);
  bool next_bytewise(LogPiece* piece);
  int next_byte();
  bool refill();
  void look_ahead();
  bool next_utf8_in_place(LogPiece* piece);
  bool feed_converter();
  void read_raw_chunk();
  long read_raw();

  const InputFile* file_ = nullptr;  // the log, none before read_whole or read_stretch
  bool whole_ = false;               // read to its end from where it stands, else a stretch
  unsigned long long offset_ = 0;    // of the next read in the stretch
  unsigned long long stretch_end_ = 0;
  size_t chunk_bytes_;
  std::unique_ptr<char[]> chunk_;  // the bytes as read
  std::string ahead_;              // read before the file's next byte
  size_t ahead_at_ = 0;
  std::unique_ptr<Utf8LogLines> utf8_;  // set for a UTF-8 log
  std::unique_ptr<Utf8Runs> runs_;      // set for a UTF-8 log read in place
  // Read in place, the chunk's bytes not yet handed to a piece or to the
  // converter; raw_ended_ once a read gave nothing or failed.
  size_t raw_at_ = 0;
  size_t raw_end_ = 0;
  bool raw_ended_ = false;
  // The converter holds no part of a line: the last byte it took was an LF.
  bool converter_at_line_start_ = false;
  uint64_t lines_in_place_ = 0;
  char* data_ = nullptr;                // the bytes the pieces come from
  size_t at_ = 0;  // the next unread byte of data_
  size_t end_ = 0;
  bool ended_ = false;  // end of file, byte 0x1A or a failed read
  bool saw_end_byte_ = false;
  bool read_any_ = false;
  char line_buffer_[kPieceBytes + 1];
  char utf8_line_[Utf8Runs::kOutBytes];  // a UTF-8 line made CP932
  std::string error_;
};

#endif
