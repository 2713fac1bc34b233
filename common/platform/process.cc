/*
 * Starts a program, blocks until it ends and packs its end into one int, which ending_signal takes
 * apart again. Around the child's life run_and_wait changes the signal actions of the whole
 * process and notes the terminal modes. Both are put back in reverse order, also after a failed
 * start.
 */
#include "common/platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/platform/output.h"

extern char** environ;

std::string own_executable_path() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  return std::string(buf, static_cast<size_t>(n));
}

int run_and_wait(const std::string& path, const std::vector<std::string>& argv, int* spawn_error) {
  // Bytes still held here would otherwise appear after the child's own output.
  out_flush();
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child owns the keyboard while it runs; ^C is its, not the menu's.
  struct sigaction ignore, old_int, old_quit;
  std::memset(&ignore, 0, sizeof ignore);
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so the child gets the default back, except where
  // this process was itself started ignoring it.
  if (old_int.sa_handler != SIG_IGN) sigaddset(&defaults, SIGINT);
  if (old_quit.sa_handler != SIG_IGN) sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  // A child killed in raw mode cannot put the terminal back; the menu does.
  struct termios modes;
  bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &modes) == 0;

  pid_t pid;
  int rc = posix_spawn(&pid, path.c_str(), nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  int result = -1;
  if (rc != 0) {
    if (spawn_error != nullptr) *spawn_error = rc;
  } else {
    if (spawn_error != nullptr) *spawn_error = 0;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Bit 0x100 lies above any exit status (0 to 255): SIGKILL gives 0x109, exit 9 gives 9.
    result = WIFEXITED(status) ? WEXITSTATUS(status) : 0x100 | WTERMSIG(status);
  }
  if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return result;
}

int ending_signal(int status) {
  if (status >= 0x100) return status & 0xFF;
  // A shell that ran the program itself reports its death as 128 + n.
  if (status > 128 && status < 128 + NSIG) return status - 128;
  return 0;
}

const char* signal_text(int sig) { return strsignal(sig); }
