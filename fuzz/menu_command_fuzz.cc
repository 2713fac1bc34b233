// The menu's command line from arbitrary option texts and report lists.
// Input lines: the menu's own path, the ten option texts, the report list.
// The line is read back by the shell's quoting rules: its words must be
// the program and the option texts' words, exactly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "menu/launcher.h"
#include "menu/menu_texts.h"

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

// Appends the words of text, split at its blanks.
void append_words(const std::string& text, std::vector<std::string>* words) {
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words->push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words->push_back(word);
}

// What the slots should reach davo as, the report list in its slot.
std::vector<std::string> expected_words(const std::string& report_list) {
  std::vector<std::string> words = {std::string(program_dir) + "davo"};
  for (int slot = 0; slot < kOptionSlots; ++slot)
    append_words(slot == kSlotReportList ? " -M" + report_list + " " : std::string(option_texts[slot]), &words);
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  std::string own_path = in.line();
  set_program_dir(own_path.c_str());
  for (int slot = 0; slot < kOptionSlots; ++slot) set_option_text(slot, in.line().c_str());
  std::string report_list = in.line().c_str();  // as the menu's texts, up to a NUL

  // The line as shown, also when it is too long to run: what runs, or
  // would have run, is exactly what the slots say.
  std::string line = assemble_command(report_list.c_str());
  if (shell_words(line) != expected_words(report_list))
    fail("the shell would run other words than the slots hold", line);
  return 0;
}
