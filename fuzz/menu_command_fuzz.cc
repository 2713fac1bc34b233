// The menu's command line from arbitrary option texts and report lists.
// Input lines: the menu's own path, the ten option texts, the report list.
// The line is read back by the shell's quoting rules: its words must be
// the program and the option texts' words, exactly, whenever it was not
// cut at the end of command_buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "menu/launcher.h"
#include "menu/option_editors.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& line) {
  std::fprintf(stderr, "menu_command: %s: [%s]\n", what, line.c_str());
  std::abort();
}

// The words a POSIX shell makes of line, as long as it holds nothing but
// plain bytes, blanks, single quotes and backslashes; fails on anything the shell would
// expand, redirect or treat as syntax.
std::vector<std::string> shell_words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
      continue;
    }
    if (!in_word && (c == '#' || c == '~')) fail("a word the shell would expand or drop", line);
    in_word = true;
    if (c == '\'') {
      size_t end = line.find('\'', i + 1);
      if (end == std::string::npos) fail("an unclosed quote", line);
      word.append(line, i + 1, end - i - 1);
      i = end;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else if (std::strchr("|&;<>()$`\\\"*?]{}", c) != nullptr) {  // '[' alone opens no pattern
      fail("a byte the shell would act on", line);
    } else {
      word += c;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

// What the slots should reach davo as: each text split at its spaces.
std::vector<std::string> expected_words(const std::string& program) {
  std::vector<std::string> words = {program};
  for (int slot = 0; slot < kOptionSlots; ++slot) {
    std::string word;
    for (const char* p = option_texts[slot];; ++p) {
      if (*p == ' ' || *p == '\0') {
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (*p == '\0') break;
      } else {
        word += *p;
      }
    }
  }
  return words;
}

bool has_tab(const char* text) { return std::strchr(text, '\t') != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  std::string own_path = in.line();
  set_program_dir(own_path.c_str());
  for (int slot = 0; slot < kOptionSlots; ++slot) set_option_text(slot, in.line().c_str());
  std::string report_list = in.line();

  std::string line = assemble_command(report_list.c_str());
  if (line.size() >= kCommandBufferSize) fail("a line past command_buffer", line);
  if (line.size() == kCommandBufferSize - 1) return 0;  // cut: no longer the whole command
  // How a tab splits a text is the launcher's own tests' business.
  bool tabs = has_tab(program_dir);
  for (int slot = 0; slot < kOptionSlots; ++slot) tabs = tabs || has_tab(option_texts[slot]);
  if (tabs) return 0;
  if (shell_words(line) != expected_words(std::string(program_dir) + "davo"))
    fail("the shell would run other words than the slots hold", line);
  return 0;
}
