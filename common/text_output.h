// What the programs' Shift-JIS stream becomes where it goes: the
// character set of the terminal's locale, plain text for a file or a
// pager, or its bytes as they are; and the one rule by which data and
// names show there.
#ifndef DAVO_COMMON_TEXT_OUTPUT_H
#define DAVO_COMMON_TEXT_OUTPUT_H

#include <cstddef>
#include <string>


// Writes bytes of the Shift-JIS stream to standard output, converted for
// a terminal: the program's own text, escape sequences and line ends,
// which go as they are.
void out_write(const char* bytes, size_t n);

// The same for text that may carry data (a log's names, what the user
// typed): on a terminal, and in plain text, each control character shows
// as U+FFFD, or as '?' on a terminal that is not UTF-8, so that no data can
// command the terminal. To a file or a pipe the bytes go as they are.
void out_write_data(const char* bytes, size_t n);

// The same for a file or directory name (or a command line of them):
// shown as UTF-8 when it is well-formed UTF-8, in the terminal's set
// through the system's converter, else read as Shift-JIS data.
void out_write_name(const char* bytes, size_t n);

// From now on the stream is text for a file or a pager: UTF-8, without
// escape sequences or carriage returns, wherever it goes.
void out_plain_text();

// Writes UTF-8 text of the program's own to standard output (an export):
// as it is, but on a terminal in its set and with each C1 control and
// bidirectional override replaced; failures are reported by out_close.
void out_write_verbatim(const std::string& bytes);

// Writes a Shift-JIS text to standard error at once, converted when
// standard error is a terminal; a failure there goes unsaid. Names (the
// paths and arguments of messages) show as out_write_name shows them.
void err_write(const std::string& sjis, bool names = false);

// The same for n bytes.
void err_write_bytes(const char* bytes, size_t n, bool names);

#endif
