// What --help and --version share between the two programs.
#ifndef DAVO_COMMON_USAGE_H
#define DAVO_COMMON_USAGE_H

// What the command line asks for before anything else runs.
enum class InfoRequest { kNone, kHelp, kVersion };

// The first "--help" (or "-h", "-help") or "--version" among argv[1..argc-1]; every other
// argument keeps its meaning and is not looked at here.
InfoRequest info_request(int argc, char* const* argv);

// Prints "<program> <banner version> (Linux build <version>)" and a line end.
void print_version(const char* program);

// Answers --help, -h or -help with print_help() or --version with the program's name and
// version; false when neither was asked for.
bool answer_info_request(int argc, char* const* argv, const char* program, void (*print_help)());

// Says on stderr that a command-line argument is ignored, and why:
// "<program>: '<argument>': <why>; ignored".
void warn_ignored(const char* program, const char* argument, const char* why);

// Prints the report codes, one line each, indented by two spaces.
void print_report_codes();

// Prints the environment variables that both programs read.
void print_shared_environment();

#endif
