// The oracle of the UTF-8 to CP932 converter that the fuzz targets share.
#ifndef DAVO_FUZZ_CP932_LINES_H
#define DAVO_FUZZ_CP932_LINES_H

#include <cstddef>
#include <string>

// Aborts, naming target, unless Utf8ToSjis makes of the lines of text what
// PlainUtf8ToSjis does, all at once and cut at cut (at most text's size)
// for the unfinished rest.
void check_cp932_lines(const std::string& text, size_t cut, const char* target);

#endif
