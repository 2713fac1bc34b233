// Processes: the program's own path, starting another and waiting for
// it, and the signal that ended one.
#ifndef DAVO_COMMON_PLATFORM_PROCESS_H
#define DAVO_COMMON_PLATFORM_PROCESS_H

#include <string>
#include <vector>

// The absolute path of the running program, or an empty text.
std::string own_executable_path();

// Starts the program at path with argv (argv[0] its name) and the current
// environment, and waits for it; its exit status, or -1 when it could not
// be started (then spawn_error, when given, holds the errno).
int run_and_wait(const std::string& path, const std::vector<std::string>& argv,
                 int* spawn_error = nullptr);

// The signal that ended a program, from the status that run_and_wait
// gives or a shell's 128 + n; 0 when it ended by itself or never started.
int ending_signal(int status);

// The system's description of a signal.
const char* signal_text(int sig);

#endif
