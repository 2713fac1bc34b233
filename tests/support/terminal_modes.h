// The modes of a test's pseudo-terminal: compared before and after a run,
// and watched while a program waits for a key or a line.
#ifndef DAVO_TESTS_SUPPORT_TERMINAL_MODES_H
#define DAVO_TESTS_SUPPORT_TERMINAL_MODES_H

#include <termios.h>

#include <chrono>
#include <thread>

// True when two settings agree in every mode that the programs change.
inline bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// Polls for up to 2 s until the terminal's canonical mode is as wanted:
// off while a key is awaited, on while a line is read.
inline bool wait_for_mode(int master, bool canonical) {
  for (int i = 0; i < 200; ++i) {
    termios now;
    if (tcgetattr(master, &now) == 0 && ((now.c_lflag & ICANON) != 0) == canonical) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

#endif
