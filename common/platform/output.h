// Standard output and standard error as bytes: the held stream, its write
// errors, and whether each goes to a terminal.
#ifndef DAVO_COMMON_PLATFORM_OUTPUT_H
#define DAVO_COMMON_PLATFORM_OUTPUT_H

#include <cstddef>
#include <string>

// Holds bytes for standard output as they are; a full buffer goes out.
void out_hold(const char* bytes, size_t n);

// Sends everything held so far to the screen.
void out_flush();

// Sets what runs first when the output ends (at out_close and at exit):
// what a writer above still holds back, handed to out_hold.
void out_at_end(void (*finish)());

// Ends the output: sends what is left and, when any write to standard
// output failed, says "<program>: write error: <reason>" on stderr.
// 1 after a failure, 0 otherwise.
int out_close(const char* program);

// True once a write to standard output failed: what follows is lost, so
// the work may stop.
bool out_failed();

// True when standard output is a terminal (never while captured).
bool out_is_terminal();

// True while a test's sink takes the output.
bool out_captured();

// Test seam: while a sink is set, output is appended to it as raw bytes
// instead of going to stdout.
void out_capture(std::string* sink);

// Writes bytes to standard error at once; a failure there goes unsaid.
void err_put(const char* bytes, size_t n);

// True when standard error is a terminal.
bool err_is_terminal();

#endif
