#include "menu/launcher.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/console.h"
#include "common/platform/process.h"
#include "menu/menu_texts.h"

const char* program_dir = "";

namespace {

// The report program, found in program_dir or by the interpreter.
const char kReportProgram[] = "davo";
const char kDefaultInterpreter[] = "sh";
const char kInterpreterSwitch[] = "-c";
// The one line after a report program that did not end by itself.
const char kReportProgramKilled[] = "davo が異常終了しました (シグナル %d: %s)\n";
// The interpreter's statuses for a program it found nowhere, and for one
// it found but could not run, and the line for each.
const int kStatusNotFound = 127;
const int kStatusNotExecutable = 126;
const char kReportProgramMissing[] = "%s が見つかりません (終了コード 127)\n";
const char kReportProgramNotRun[] = "%s を実行できません (終了コード 126)\n";

// $COMSPEC, or sh when it is not set.
const char* interpreter_name() {
  const char* interpreter = std::getenv("COMSPEC");
  return interpreter != nullptr ? interpreter : kDefaultInterpreter;
}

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

// A space or a tab: what splits a command line into arguments.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// An option text for the shell: blanks still split it into arguments, and
// each word that the shell would change is quoted.
std::string option_words(const std::string& text) {
  std::string out;
  std::string word;
  for (const char* p = text.c_str();; ++p) {
    if (is_blank(*p) || *p == '\0') {
      if (!word.empty()) out += word_needs_quoting(word) ? single_quoted(word) : word;
      word.clear();
      if (*p == '\0') return out;
      out += *p;
    } else {
      word += *p;
    }
  }
}

bool is_missing_file_error(int error) { return error == ENOENT || error == ENOTDIR; }

// One start of a program file; sets *missing when the file is not there,
// and *error to the system's reason when it did not start.
int attempt_spawn(const std::string& candidate, const std::vector<std::string>& args, bool* missing, int* error) {
  int result = run_and_wait(candidate, args, error);
  *missing = result == -1 && is_missing_file_error(*error);
  return result;
}

std::string path_candidate(const std::string& element, const std::string& name) {
  if (element.empty()) return name;
  return element.back() == '/' ? element + name : element + "/" + name;
}

// spawn_program without the failure made optional.
int search_and_spawn(const std::string& path, const std::vector<std::string>& args, int* error) {
  size_t tail = 0;
  for (size_t i = 1; i < args.size(); ++i) tail += 1 + args[i].size();
  if (tail > kCommandTailMax) {
    *error = E2BIG;
    return -1;
  }
  *error = ENOENT;  // what a search that finds nothing answers
  bool missing = false;
  if (path.find('/') != std::string::npos) return attempt_spawn(path, args, &missing, error);
  const char* search = std::getenv("PATH");
  if (search == nullptr) return -1;
  std::string elements = search;
  size_t start = 0;
  for (;;) {
    size_t end = elements.find(':', start);
    std::string element = elements.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int result = attempt_spawn(path_candidate(element, path), args, &missing, error);
    if (!missing) return result;
    if (end == std::string::npos) return -1;
    start = end + 1;
  }
}

// Begins the line that says why nothing was started.
const char kNotStarted[] = "davo は起動しません: ";

// Says on the screen why run_command started nothing.
void show_not_started(const char* command, int failure) {
  const char* interpreter = interpreter_name();
  if (failure == E2BIG)
    out_printf("%sコマンドラインが %zu 文字を超えています (%zu 文字)\n", kNotStarted, kCommandMax, std::strlen(command));
  else if (is_missing_file_error(failure) && std::strchr(interpreter, '/') == nullptr)
    out_printf_names("%s%s が PATH に見つかりません\n", kNotStarted, interpreter);
  else if (is_missing_file_error(failure))
    out_printf_names("%s%s が見つかりません (%s)\n", kNotStarted, interpreter, std::strerror(failure));
  else
    out_printf_names("%s%s を実行できません (%s)\n", kNotStarted, interpreter, std::strerror(failure));
}

// The line about a report program that a signal ended; it may have died
// in the middle of a line (a pause bar), so on a terminal a new one begins.
void report_killed(int sig) {
  con_fresh_line();
  out_printf(kReportProgramKilled, sig, signal_text(sig));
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

std::string assemble_command(const char* report_list) {
  // Before anything is written: report_list may be the line that an editor
  // read into command_buffer.
  std::string list_slot = std::string(" -M") + report_list + " ";
  if (std::strlen(report_list) <= kReportListMax) set_option_text(kSlotReportList, list_slot.c_str());
  std::string line = directory_word(program_dir) + kReportProgram + " ";
  for (int slot = 0; slot < kOptionSlots; ++slot) {
    line += option_words(slot == kSlotReportList ? list_slot : option_texts[slot]);
    line += ' ';
  }
  return line;
}

void launch_report_program(const char* report_list) {
  size_t list_length = std::strlen(report_list);
  std::string line = assemble_command(report_list);
  con_newline();
  con_put_name(line.c_str());  // what the shell gets: names and arguments
  con_newline();
  // A cut list or line would run something other than what was asked for.
  if (list_length > kReportListMax) {
    out_printf("%sレポートリストが %zu 文字を超えています (%zu 文字)\n", kNotStarted, kReportListMax, list_length);
  } else if (line.size() >= kCommandBufferSize) {
    out_printf("%sコマンドラインが %zu 文字を超えています (%zu 文字)\n", kNotStarted, kCommandBufferSize - 1, line.size());
  } else {
    std::memcpy(command_buffer, line.c_str(), line.size() + 1);
    int failure = 0;
    int result = run_command(command_buffer, &failure);
    if (result == -1)
      show_not_started(command_buffer, failure);
    else if (result == kStatusNotFound)
      out_printf_names(kReportProgramMissing, (std::string(program_dir) + kReportProgram).c_str());
    else if (result == kStatusNotExecutable)
      out_printf_names(kReportProgramNotRun, (std::string(program_dir) + kReportProgram).c_str());
    else if (int sig = ending_signal(result))
      report_killed(sig);
  }
  option_texts[kSlotReportList][0] = '\0';
}

int run_command(const char* command, int* failure) {
  const char* interpreter = interpreter_name();
  return spawn_program(interpreter, {interpreter, kInterpreterSwitch, command}, failure);
}

int spawn_program(const std::string& path, const std::vector<std::string>& args, int* failure) {
  int error = 0;
  int result = search_and_spawn(path, args, &error);
  if (failure != nullptr) *failure = result == -1 ? error : 0;
  return result;
}
