// Standard output and standard error: the held Shift-JIS stream, its
// conversion for a UTF-8 terminal or to plain text, and its write errors.
#ifndef DAVO_COMMON_PLATFORM_OUTPUT_H
#define DAVO_COMMON_PLATFORM_OUTPUT_H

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

// Sends everything written so far to the screen.
void out_flush();

// Ends the output: sends what is left and, when any write to standard
// output failed, says "<program>: write error: <reason>" on stderr.
// 1 after a failure, 0 otherwise.
int out_close(const char* program);

// True once a write to standard output failed: what follows is lost, so
// the work may stop.
bool out_failed();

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


// True when standard output is a terminal (never while captured).
bool out_is_terminal();

// Test seam: while a sink is set, output is appended to it as raw bytes
// instead of going to stdout.
void out_capture(std::string* sink);

#endif
