#include "menu/launcher.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/console.h"
#include "common/platform.h"
#include "common/sjis.h"
#include "menu/option_editors.h"

const char* program_dir = "";
char command_buffer[kCommandBufferSize];

namespace {

// The report program, found in program_dir or by the interpreter.
const char kReportProgram[] = "davo";
const char kDefaultInterpreter[] = "sh";
const char kInterpreterSwitch[] = "-c";
// The one line after a report program that did not end by itself.
const char kReportProgramKilled[] = "davo が異常終了しました (シグナル %d: %s)\n";

std::string& program_dir_storage() {
  static std::string storage;
  return storage;
}

// Bytes that the shell takes literally anywhere in a word.
bool is_plain_path_byte(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr("/._-+,:@%", c) != nullptr;
}

// text in single quotes, each ' written as '\''.
std::string single_quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The directory as one shell word: unchanged when plain, otherwise quoted.
std::string directory_word(const char* text) {
  for (const char* p = text; *p != '\0'; ++p)
    if (!is_plain_path_byte(static_cast<unsigned char>(*p))) return single_quoted(text);
  return text;
}

// True for an option word that the shell would not pass on as it stands:
// "-[(" is a syntax error, "-[>" a redirection, a Shift-JIS trail byte
// 0x5C an escape.
bool word_needs_quoting(const std::string& word) {
  if (word[0] == '#' || word[0] == '~') return true;
  for (char ch : word) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || std::strchr("()&;|<>$`\"'\\*?]{}", c) != nullptr) return true;
  }
  return false;
}

// An option text for the shell: blanks still split it into arguments, and
// each word that the shell would change is quoted.
std::string option_words(const char* text) {
  std::string out;
  std::string word;
  for (const char* p = text;; ++p) {
    if (*p == ' ' || *p == '\0') {
      if (!word.empty()) out += word_needs_quoting(word) ? single_quoted(word) : word;
      word.clear();
      if (*p == '\0') return out;
      out += ' ';
    } else {
      word += *p;
    }
  }
}

void write_report_list_slot(const char* report_list) {
  char list[kReportListMax + 1];
  size_t n = sj_fit_length(report_list, kReportListMax);
  std::memcpy(list, report_list, n);
  list[n] = '\0';
  std::snprintf(option_texts[kSlotReportList], kOptionTextSize, " -M%s ", list);
}

bool is_missing_file_error(int error) { return error == ENOENT || error == ENOTDIR; }

// One start of a program file; sets *missing when the file is not there.
int attempt_spawn(const std::string& candidate, const std::vector<std::string>& args, bool* missing) {
  int error = 0;
  int result = run_and_wait(candidate, args, &error);
  *missing = result == -1 && is_missing_file_error(error);
  return result;
}

std::string path_candidate(const std::string& element, const std::string& name) {
  if (element.empty()) return name;
  return element.back() == '/' ? element + name : element + "/" + name;
}

}  // namespace

void set_program_dir(const char* path) {
  const char* slash = last_slash(path);
  std::string& storage = program_dir_storage();
  storage.assign(path, slash != nullptr ? static_cast<size_t>(slash - path + 1) : 0);
  program_dir = storage.c_str();
}

const char* last_slash(const char* text) {
  for (size_t i = std::strlen(text); i > 0; --i)
    if (text[i - 1] == '/') return text + i - 1;
  return nullptr;
}

const char* assemble_command(const char* report_list) {
  // First: report_list may be the line that an editor read into command_buffer.
  write_report_list_slot(report_list);
  std::string line = directory_word(program_dir) + kReportProgram + " ";
  for (int slot = 0; slot < kOptionSlots; ++slot) {
    line += option_words(option_texts[slot]);
    line += ' ';
  }
  size_t n = line.size() < kCommandBufferSize ? line.size() : kCommandBufferSize - 1;
  std::memcpy(command_buffer, line.data(), n);
  command_buffer[n] = '\0';
  return command_buffer;
}

void launch_report_program(const char* report_list) {
  assemble_command(report_list);
  con_newline();
  con_putline(command_buffer);
  if (int sig = ending_signal(run_command(command_buffer))) out_printf(kReportProgramKilled, sig, signal_text(sig));
  option_texts[kSlotReportList][0] = '\0';
}

int run_command(const char* command) {
  const char* interpreter = std::getenv("COMSPEC");
  if (interpreter == nullptr) interpreter = kDefaultInterpreter;
  return spawn_program(interpreter, {interpreter, kInterpreterSwitch, command});
}

int spawn_program(const std::string& path, const std::vector<std::string>& args) {
  size_t tail = 0;
  for (size_t i = 1; i < args.size(); ++i) tail += 1 + args[i].size();
  if (tail > kCommandTailMax) return -1;

  bool missing = false;
  if (path.find('/') != std::string::npos) return attempt_spawn(path, args, &missing);
  const char* search = std::getenv("PATH");
  if (search == nullptr) return -1;
  std::string elements = search;
  size_t start = 0;
  for (;;) {
    size_t end = elements.find(':', start);
    std::string element = elements.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int result = attempt_spawn(path_candidate(element, path), args, &missing);
    if (!missing) return result;
    if (end == std::string::npos) return -1;
    start = end + 1;
  }
}
