// What the programs' Shift-JIS stream becomes where it goes: UTF-8 on a
// terminal whose locale types UTF-8, plain text for a file or a pager, or
// its bytes as they are; and the one rule by which data shows there.
#ifndef DAVO_COMMON_TEXT_OUTPUT_H
#define DAVO_COMMON_TEXT_OUTPUT_H

#include <cstddef>
#include <string>


// Writes bytes of the Shift-JIS stream to standard output, converted to
// UTF-8 when standard output is a UTF-8 terminal: the program's own text,
// escape sequences and line ends, which go as they are.
void out_write(const char* bytes, size_t n);

// The same for text that may carry data (a log's names, paths, what the
// user typed): on a terminal, and in plain text, each control byte
// (0x00-0x1F, 0x7F) shows as U+FFFD, or as '?' on a terminal that is not
// UTF-8, so that no data can command the terminal. To a file or a pipe the
// bytes go as they are.
void out_write_data(const char* bytes, size_t n);

// From now on the stream is text for a file or a pager: UTF-8, without
// escape sequences or carriage returns, wherever it goes.
void out_plain_text();

// Writes bytes to standard output as they are, without the conversion for
// a UTF-8 terminal (for text that is UTF-8 already); failures are reported
// by out_close.
void out_write_verbatim(const std::string& bytes);

// Writes a Shift-JIS text to standard error at once, converted to UTF-8
// when standard error is a UTF-8 terminal; a failure there goes unsaid.
// Text from data shows its control bytes as out_write_data does.
void err_write(const std::string& sjis, bool from_data = false);

// Writes bytes to standard error at once as they are, except the control
// bytes of data on a terminal, as err_write shows them.
void err_write_bytes(const char* bytes, size_t n, bool from_data);

#endif
