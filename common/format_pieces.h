// A printf call written in pieces: the format's own text apart from what
// each conversion makes of its argument, so that a writer can tell the
// program's words (line ends and all) from the data they carry.
#ifndef DAVO_COMMON_FORMAT_PIECES_H
#define DAVO_COMMON_FORMAT_PIECES_H

#include <cstdarg>
#include <cstddef>

// Where the pieces go: own for the format's text, data for a conversion.
struct PieceWriters {
  void (*own)(const char* bytes, size_t n);
  void (*data)(const char* bytes, size_t n);
};

// Formats as vprintf does, handing each piece to writers in order. Knows
// the conversions of C99 but %n, which writes nothing.
void format_pieces(const PieceWriters& writers, const char* format, va_list args);

#endif
