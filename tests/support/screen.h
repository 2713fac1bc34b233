// What the programs put on the screen, as the tests expect it: line ends,
// the pause prompts, the banner and the shared messages.
#ifndef DAVO_TESTS_SUPPORT_SCREEN_H
#define DAVO_TESTS_SUPPORT_SCREEN_H

#include <string>

#include "common/banner.h"
#include "tests/support/capture.h"

// The end of every report and menu line.
const std::string kEol = "\033[K\r\n";
// The menu's screen clear.
const std::string kClear = "\033[2J";
// What follows it on a terminal: the cursor to the top-left corner.
const std::string kHome = "\033[H";
// The menu's prompt, where the cursor waits for a key.
const std::string kInputKey = std::string(55, ' ') + "input key";
// The answer to an empty accumulator.
const std::string kNoData = "データが有りません (@o@)\r\n";

// The push-any-key prompt between two bars of bar, before its line end.
inline std::string push_prompt(char bar) {
  const std::string bars(20, bar);
  return "\r" + std::string(23, ' ') + "\033[45m" + bars + " push any key " + bars + "\033[00m";
}
// The pause between reports with its CR LF.
const std::string kPushPrompt = push_prompt('=') + "\r\n";
// The menu's pause, whose bars are half-width middle dots, before its CR LF.
const std::string kMenuPause = push_prompt(static_cast<char>(0xA5));
// The coloured part of each pause, as a marker to wait for.
const std::string kDavoPauseBar = std::string(20, '=') + " push any key " + std::string(20, '=');
const std::string kMenuPauseBar = std::string(20, static_cast<char>(0xA5)) + " push any key ";
// The page prompt, ending with CR only.
const std::string kPressPrompt =
    std::string(40, ' ') + "\033[45m" + std::string(10, '-') + " press any key " + std::string(10, '-') + "\033[00m\r";

// The banner both programs open with: five lines and an empty one.
inline std::string banner() { return captured_output(show_banner); }

// What a terminal shows for bytes written to it: each LF becomes CR LF.
inline std::string on_terminal(const std::string& bytes) {
  std::string shown;
  for (char c : bytes) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

// The occurrences of part in text, none overlapping.
inline int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

#endif
