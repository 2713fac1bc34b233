#include "report/read/log_reader.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <utility>

#include "common/byte_words.h"

namespace {

const char kEndOfFile = '\x1a';

bool is_special(char c) { return c == '\n' || c == '\r' || c == '\0' || c == kEndOfFile; }

const uint64_t kHighs = 0x80 * kEveryByte;

// Flags the bytes of word below 0x1B; the lowest flag is exact.
uint64_t low_flags(uint64_t word) { return (word - kEveryByte * 0x1B) & ~word & kHighs; }

// The index of the byte of the lowest flag.
size_t flagged_byte(uint64_t flags) { return static_cast<size_t>(__builtin_ctzll(flags)) / 8; }

}  // namespace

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
    : chunk_bytes_(chunk_bytes), chunk_(new char[chunk_bytes]), data_(chunk_.get()) {}

void LogReader::read_whole(const InputFile* file, std::string ahead) {
  file_ = file;
  whole_ = true;
  ahead_ = std::move(ahead);
  ahead_at_ = 0;
}

void LogReader::decode_utf8() { utf8_.reset(new Utf8LogLines(chunk_bytes_, whole_ || offset_ == 0)); }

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
