#include "report/read/log_reader.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <utility>

#include "common/byte_words.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char kEndOfFile = '\x1a';

bool is_special(char c) { return c == '\n' || c == '\r' || c == '\0' || c == kEndOfFile; }

const uint64_t kHighs = 0x80 * kEveryByte;

// Flags the bytes of word below 0x1B; the lowest flag is exact.
uint64_t low_flags(uint64_t word) { return (word - kEveryByte * 0x1B) & ~word & kHighs; }

// The index of the byte of the lowest flag.
size_t flagged_byte(uint64_t flags) { return static_cast<size_t>(__builtin_ctzll(flags)) / 8; }

// Bytes past a chunk's end that a line's test may read, never use.
const size_t kChunkSlack = Utf8Runs::kReadPast + 16;

static_assert(kLineWindow == 6 * 16 && kLineWindow <= kLongestMaskedLine, "six blocks, one mask");

// Where a line ends, and which of its bytes before that are 0x80 or more.
struct LineScan {
  size_t special;  // the first LF, CR, NUL or 0x1A, or the bytes tested
  LineMask highs;  // the bytes of 0x80 or more before it
};

// Tests the n bytes at p (at most kLineWindow). A whole window is tested
// at once, with no branch on where in it the line ends: its bytes below
// 0x1B, of which the first special one ends the line, and its high bytes.
inline LineScan scan_line(const char* p, size_t n) {
  LineMask highs = 0;
#if defined(__SSE2__)
  if (n == kLineWindow) {
    const __m128i top = _mm_set1_epi8(kEndOfFile);
    uint64_t low[6];
    uint64_t high[6];
#pragma GCC unroll 6
    for (size_t block = 0; block < 6; ++block) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * block));
      low[block] = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, top), bytes)));
      high[block] = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    }
    uint64_t low_words[2] = {low[0] | low[1] << 16 | low[2] << 32 | low[3] << 48, low[4] | low[5] << 16};
    uint64_t high_words[2] = {high[0] | high[1] << 16 | high[2] << 32 | high[3] << 48, high[4] | high[5] << 16};
    LineMask lows = static_cast<LineMask>(low_words[1]) << 64 | low_words[0];
    highs = static_cast<LineMask>(high_words[1]) << 64 | high_words[0];
    for (; lows != 0; lows &= lows - 1) {
      size_t i = lowest_bit(lows);
      if (is_special(p[i])) return LineScan{i, highs & ((LineMask{1} << i) - 1)};
    }
    return LineScan{n, highs};
  }
#endif
  for (size_t i = 0; i < n; ++i) {
    if (is_special(p[i])) return LineScan{i, highs};
    if (static_cast<unsigned char>(p[i]) >= 0x80) highs |= LineMask{1} << i;
  }
  return LineScan{n, highs};
}

}  // namespace

// With no branch on where in the window the line ends: davo -F on the
// Shift-JIS log took 0.96 of the time of first_special's steps of 16
// (1M lines, 1 CPU; 10M on 8 CPUs, 0.96 of the CPU time; -MBX 0.97-0.98;
// alternated pairs, load 4-9 on 15).
size_t window_special(const char* p) { return scan_line(p, kLineWindow).special; }

size_t first_special(const char* p, size_t n) {
  size_t i = 0;
  // 16 bytes a step, then 8, then one.
  while (i + 16 <= n) {
    uint64_t first = low_flags(word_at(p + i));
    uint64_t second = low_flags(word_at(p + i + 8));
    if ((first | second) == 0) {
      i += 16;
      continue;
    }
    i += first != 0 ? flagged_byte(first) : 8 + flagged_byte(second);
    if (is_special(p[i])) return i;
    ++i;
  }
  while (i + 8 <= n) {
    uint64_t flags = low_flags(word_at(p + i));
    if (flags == 0) {
      i += 8;
      continue;
    }
    i += flagged_byte(flags);
    if (is_special(p[i])) return i;
    ++i;
  }
  for (; i < n; ++i)
    if (is_special(p[i])) return i;
  return n;
}

LogReader::LogReader(size_t chunk_bytes)
    : chunk_bytes_(chunk_bytes), chunk_(new char[chunk_bytes + kChunkSlack]()), data_(chunk_.get()) {}

void LogReader::read_whole(const InputFile* file, std::string ahead) {
  file_ = file;
  whole_ = true;
  ahead_ = std::move(ahead);
  ahead_at_ = 0;
}

void LogReader::decode_utf8(Utf8Way way) {
  utf8_.reset(new Utf8LogLines(whole_ || offset_ == 0));
  if (way == Utf8Way::kInPlace) runs_.reset(new Utf8Runs(utf8_->converter()));
}

bool LogReader::next_utf8(LogPiece* piece) {
  if (at_ == end_ && converter_at_line_start_ && !ended_) {
    if (raw_at_ == raw_end_ && !raw_ended_) read_raw_chunk();
    if (raw_at_ < raw_end_ && next_utf8_in_place(piece)) return true;
  }
  // The converted path, which refill feeds a line at a time.
  return next_other(piece);
}

bool LogReader::next_utf8_in_place(LogPiece* piece) {
  char* p = chunk_.get() + raw_at_;
  size_t available = raw_end_ - raw_at_;
  LineScan scan = scan_line(p, available < kLineWindow ? available : kLineWindow);
  size_t i = scan.special;
  if (i > kLongestInPlace || i >= available) return false;
  size_t consumed;
  if (p[i] == '\n') {
    consumed = i + 1;
  } else if (p[i] == '\r' && i + 1 < available && p[i + 1] == '\n') {
    consumed = i + 2;
  } else {
    return false;
  }
  // No longer in CP932: the piece is the whole line.
  char* bytes = p;
  size_t length = i;
  if (scan.highs != 0) {
    size_t cp932 = runs_->to_cp932(p, i, scan.highs, utf8_line_);
    if (cp932 == Utf8Runs::kNotInPlace) return false;
    if (cp932 != Utf8Runs::kAsItStands) {
      bytes = utf8_line_;
      length = cp932;
    }
  }
  bytes[length] = '\n';
  *piece = LogPiece{bytes, length + 1, length};
  raw_at_ += consumed;
  ++lines_in_place_;
  return true;
}

// The converted path of a log read in place: its next line, or what of it
// the chunk holds, into the converter; false at the end of the log.
bool LogReader::feed_converter() {
  for (;;) {
    at_ = 0;
    end_ = 0;
    if (raw_at_ == raw_end_ && !raw_ended_) read_raw_chunk();
    if (raw_at_ == raw_end_) {
      if (error_.empty()) data_ = utf8_->finish(&end_);
      converter_at_line_start_ = true;
      return end_ > 0;
    }
    char* from = chunk_.get() + raw_at_;
    size_t n = raw_end_ - raw_at_;
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', n));
    size_t take = lf != nullptr ? static_cast<size_t>(lf - from) + 1 : n;
    raw_at_ += take;
    converter_at_line_start_ = lf != nullptr;
    data_ = utf8_->convert(from, take, &end_);
    // Only a line without its LF in the chunk waits, and all the chunk is in.
    if (utf8_->undecided()) look_ahead();
    if (end_ > 0) return true;
  }
}

void LogReader::read_raw_chunk() {
  long got = read_raw();
  raw_at_ = 0;
  raw_end_ = got > 0 ? static_cast<size_t>(got) : 0;
  if (got > 0)
    read_any_ = true;
  else
    raw_ended_ = true;
}

void LogReader::read_stretch(const InputFile* file, unsigned long long begin, unsigned long long end) {
  file_ = file;
  whole_ = false;
  offset_ = begin;
  stretch_end_ = end;
}

bool LogReader::next_other(LogPiece* piece) {
  if (at_ < end_ && next_in_place(piece)) return true;
  return next_bytewise(piece);
}

// A line whose only special bytes are its final LF or CR LF, whole in the
// chunk and at most kLongestInPlace bytes long, is its own piece; a piece
// of kPieceBytes bytes with no special byte is a copy of them.
bool LogReader::next_in_place(LogPiece* piece) {
  char* p = data_ + at_;
  size_t available = end_ - at_;
  size_t i = first_special(p, available < kWindow ? available : kWindow);
  if (i >= available) return false;
  size_t consumed;
  if (i > kLongestInPlace) {
    if (i < kPieceBytes) return false;
    // The bytes as the piece holds them, ended as a line read ends them.
    std::memcpy(line_buffer_, p, kPieceBytes);
    line_buffer_[kPieceBytes] = '\0';
    *piece = LogPiece{line_buffer_, kPieceBytes, kPieceBytes};
    at_ += kPieceBytes;
    return true;
  }
  if (p[i] == '\n') {
    consumed = i + 1;
  } else if (p[i] == '\r' && i + 1 < available && p[i + 1] == '\n') {
    p[i] = '\n';
    consumed = i + 2;
  } else {
    return false;
  }
  *piece = LogPiece{p, i + 1, i};
  at_ += consumed;
  return true;
}

// Every other case, byte by byte, by the reading rules themselves.
bool LogReader::next_bytewise(LogPiece* piece) {
  size_t n = 0;
  while (n < kPieceBytes) {
    int c = next_byte();
    if (c < 0) break;
    if (c == '\r') continue;
    line_buffer_[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (n == 0) return false;
  line_buffer_[n] = '\0';
  size_t line = 0;
  while (line_buffer_[line] != '\n' && line_buffer_[line] != '\0') ++line;
  *piece = LogPiece{line_buffer_, n, line};
  return true;
}

// The next byte of the log, or -1 at its end.
int LogReader::next_byte() {
  if (ended_ || (at_ == end_ && !refill())) {
    ended_ = true;
    return -1;
  }
  char c = data_[at_++];
  if (c == kEndOfFile) {
    ended_ = saw_end_byte_ = true;
    end_ = at_;  // nothing after it is handed out in place
    return -1;
  }
  return static_cast<unsigned char>(c);
}

bool LogReader::refill() {
  if (runs_) return feed_converter();
  for (;;) {
    long got = read_raw();
    at_ = 0;
    if (got > 0) read_any_ = true;
    if (!utf8_) {
      end_ = got > 0 ? static_cast<size_t>(got) : 0;
      return got > 0;
    }
    // A chunk may complete no line: then the next is read.
    end_ = 0;
    if (got > 0) {
      data_ = utf8_->convert(chunk_.get(), static_cast<size_t>(got), &end_);
      if (utf8_->undecided()) look_ahead();
    } else if (error_.empty()) {
      data_ = utf8_->finish(&end_);
    }
    if (end_ > 0) return true;
    if (got <= 0) return false;
  }
}

// Hands the UTF-8 step the bytes after those read, to the end of the line
// it holds, without moving on, through chunk_ (its bytes are taken in):
// the rest of ahead_, then the file at its offset. A file without offsets
// (a pipe) has the line held whole; a read that fails leaves the failure
// to the read in order.
void LogReader::look_ahead() {
  for (size_t at = ahead_at_; at < ahead_.size() && utf8_->undecided(); at += chunk_bytes_)
    utf8_->look_ahead(ahead_.data() + at, std::min(chunk_bytes_, ahead_.size() - at), false);
  unsigned long long offset = whole_ ? (file_ != nullptr ? file_->read_offset() : 0) : offset_;
  std::string error;
  while (utf8_->undecided()) {
    size_t n = whole_ ? chunk_bytes_ : static_cast<size_t>(std::min<unsigned long long>(stretch_end_ - offset, chunk_bytes_));
    long got = file_ == nullptr || n == 0 ? 0 : file_->read_at(offset, chunk_.get(), n, &error);
    if (got < 0) {
      utf8_->hold_whole();
    } else {
      utf8_->look_ahead(chunk_.get(), static_cast<size_t>(got), got == 0);
      offset += static_cast<unsigned long long>(got);
    }
  }
}

// Reads the next chunk of the log's bytes into chunk_: the count, 0 at the
// end, -1 after a failed read.
long LogReader::read_raw() {
  if (ahead_at_ < ahead_.size()) {
    size_t n = std::min(chunk_bytes_, ahead_.size() - ahead_at_);
    std::memcpy(chunk_.get(), ahead_.data() + ahead_at_, n);
    ahead_at_ += n;
    return static_cast<long>(n);
  }
  if (file_ == nullptr) return 0;
  if (whole_) return file_->read(chunk_.get(), chunk_bytes_, &error_);
  unsigned long long left = stretch_end_ - offset_;
  long got = left == 0 ? 0 : file_->read_at(offset_, chunk_.get(), left < chunk_bytes_ ? left : chunk_bytes_, &error_);
  if (got > 0) offset_ += static_cast<unsigned long long>(got);
  return got;
}
