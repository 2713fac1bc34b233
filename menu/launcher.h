// Building davo's command line and running it through the command
// interpreter.
#ifndef DAVO_MENU_LAUNCHER_H
#define DAVO_MENU_LAUNCHER_H

#include <cstddef>
#include <string>
#include <vector>

// The longest report list that fits the report-list slot.
constexpr size_t kReportListMax = 43;
// The longest command tail that a started program may be given.
constexpr size_t kCommandTailMax = 126;
// The longest command that run_command can run: the tail less " -c ".
constexpr size_t kCommandMax = kCommandTailMax - 4;

// The directory of the menu's program file with its trailing '/', or "".
extern const char* program_dir;

// Sets program_dir to the directory part of path ("" when it has no '/').
void set_program_dir(const char* path);

// The last '/' of text, searched from the end, or null when it has none.
const char* last_slash(const char* text);

// Builds davo's command line for report_list, uncut, and returns it; the
// report-list slot is set when the list fits it.
std::string assemble_command(const char* report_list);

// Assembles and shows davo's command line for report_list and runs it
// from command_buffer, or says on the screen why nothing was started (a
// list over 43 characters, a line over 255 or 122, no interpreter); then
// empties the report-list slot.
void launch_report_program(const char* report_list);

// Runs command through the interpreter ($COMSPEC or sh) with "-c" and
// waits; its exit status, or -1 when nothing was started, with the reason
// in *failure as spawn_program gives it.
int run_command(const char* command, int* failure = nullptr);

// Starts path with args (args[0] its name), searching $PATH for a bare
// name, and waits; its exit status, or -1 when nothing was started. Then
// *failure, when given, is E2BIG for a command tail over 126 characters,
// ENOENT when the program is found nowhere, or the system's reason.
int spawn_program(const std::string& path, const std::vector<std::string>& args, int* failure = nullptr);

#endif
