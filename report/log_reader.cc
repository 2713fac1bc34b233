#include "report/log_reader.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char kEndOfFile = '\x1a';

bool is_special(char c) { return c == '\n' || c == '\r' || c == '\0' || c == kEndOfFile; }

#if defined(__SSE2__)
// A flag for each of the 16 bytes at p that is 0x1A or lower.
unsigned low_bytes(const char* p) {
  const __m128i kHighest = _mm_set1_epi8(kEndOfFile);
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, kHighest), bytes)));
}

// 1 + the index of the first special byte among those flagged from p + i
// on, or 0 when none is.
size_t first_flagged(const char* p, size_t i, unsigned flags) {
  for (; flags != 0; flags &= flags - 1) {
    size_t j = i + static_cast<size_t>(__builtin_ctz(flags));
    if (is_special(p[j])) return j + 1;
  }
  return 0;
}
#endif

}  // namespace

size_t first_special_plain(const char* p, size_t n) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the lowest flag is the first byte");
  const uint64_t kOnes = 0x0101010101010101ULL;
  const uint64_t kHighs = 0x8080808080808080ULL;
  size_t i = 0;
  while (i + 8 <= n) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    // Flags the bytes below 0x1B; the lowest flag is exact.
    uint64_t below = (word - kOnes * 0x1B) & ~word & kHighs;
    if (below == 0) {
      i += 8;
      continue;
    }
    i += static_cast<size_t>(__builtin_ctzll(below)) / 8;
    if (is_special(p[i])) return i;
    ++i;
  }
  for (; i < n; ++i)
    if (is_special(p[i])) return i;
  return n;
}

size_t first_special(const char* p, size_t n) {
#if defined(__SSE2__)
  if (n >= 16) {
    // The last 16 bytes may overlap those before them, already seen.
    size_t last = n - 16;
    size_t i = 0;
    for (; i <= last; i += 16) {
      size_t j = first_flagged(p, i, low_bytes(p + i));
      if (j != 0) return j - 1;
    }
    size_t j = i < n ? first_flagged(p, i, low_bytes(p + last) >> (i - last)) : 0;
    return j != 0 ? j - 1 : n;
  }
#endif
  return first_special_plain(p, n);
}

LogReader::LogReader(size_t chunk_bytes) : chunk_bytes_(chunk_bytes), chunk_(new char[chunk_bytes]) {}

bool LogReader::open(const char* path, std::string* error) {
  read_whole(&file_);
  return file_.open(path, error);
}

void LogReader::read_whole(InputFile* file) {
  whole_file_ = file;
  stretch_file_ = nullptr;
}

void LogReader::read_stretch(const InputFile* file, unsigned long long begin, unsigned long long end) {
  whole_file_ = nullptr;
  stretch_file_ = file;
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
  char* p = chunk_.get() + at_;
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
  char c = chunk_[at_++];
  if (c == kEndOfFile) {
    ended_ = saw_end_byte_ = true;
    end_ = at_;  // nothing after it is handed out in place
    return -1;
  }
  return static_cast<unsigned char>(c);
}

bool LogReader::refill() {
  long got;
  if (stretch_file_ != nullptr) {
    unsigned long long left = stretch_end_ - offset_;
    got = left == 0 ? 0 : stretch_file_->read_at(offset_, chunk_.get(), left < chunk_bytes_ ? left : chunk_bytes_, &error_);
    if (got > 0) offset_ += static_cast<unsigned long long>(got);
  } else {
    got = whole_file_ != nullptr ? whole_file_->read(chunk_.get(), chunk_bytes_, &error_) : 0;
  }
  at_ = 0;
  end_ = got > 0 ? static_cast<size_t>(got) : 0;
  return got > 0;
}
