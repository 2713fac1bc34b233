// The shell completions offer the programs' own words (the options that
// --help names, the report codes, hardware names and CSV tables of davo's
// tables) and load and complete in bash, zsh and fish.
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/hardware.h"
#include "report/export/export_csv.h"
#include "report/report_table.h"
#include "tests/support/program_run.h"

namespace {

using Words = std::set<std::string>;

const std::string kBashScript = COMPLETIONS_DIR "/davo.bash";
const std::string kFishScript = COMPLETIONS_DIR "/davo.fish";

// The installed shell of that name, empty where there is none.
std::string shell(const std::string& name) {
  for (const char* dir : {"/usr/bin/", "/bin/"})
    if (access((dir + name).c_str(), X_OK) == 0) return dir + name;
  return "";
}

#define NEED_SHELL(path, name)                                                        \
  const std::string path = shell(name);                                              \
  if (path.empty()) GTEST_SKIP() << name " is not installed (scripts/install-deps --test " \
                                          "installs it), so its completion is not tried"

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
    pieces.push_back(text.substr(from, at - from));
  pieces.push_back(text.substr(from));
  return pieces;
}

// The words bash's completion offers program for word, before readline
// keeps only their part after the last word break.
Words bash_words(const std::string& program, const std::string& word) {
  RunResult run = run_program({shell("bash"), "--norc", "--noprofile", "-c",
                               "source \"$0\" && _davo_candidates \"$1\" \"$2\" && "
                               "printf '%s\\n' \"${_davo_reply[@]}\"",
                               kBashScript, program, word});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  Words words;
  for (const std::string& line : split(run.out, '\n'))
    if (!line.empty()) words.insert(line);
  return words;
}

// The option a --help line names, as it is typed before its argument:
// "-Mcodes" is -M, "-Ln" -L, "--csv=TABLE" --csv=; "-MF" and "-[c" stay.
std::string typed_option(const std::string& named) {
  size_t equals = named.find('=');
  if (equals != std::string::npos) return named.substr(0, equals + 1);
  bool placeholder = named.size() > 2 && named[1] >= 'A' && named[1] <= 'Z';
  for (size_t i = 2; placeholder && i < named.size(); ++i) placeholder = named[i] >= 'a' && named[i] <= 'z';
  return placeholder ? named.substr(0, 2) : named;
}

// Every option that `davo --help` lists at the start of a line, and the
// help's line of each.
Words davo_help_options(std::vector<std::string>* named = nullptr) {
  RunResult help = run_program({kDavoPath, "--help"});
  EXPECT_EQ(help.status, 0);
  Words options;
  for (const std::string& line : split(help.out, '\n')) {
    if (line.compare(0, 3, "  -") != 0) continue;
    for (std::string name : split(line.substr(2, line.find("  ", 2) - 2), ',')) {
      if (name[0] == ' ') name.erase(0, 1);
      if (named) named->push_back(name);
      options.insert(typed_option(name));
    }
  }
  return options;
}

Words prefixed(const std::string& head, const std::vector<std::string>& values) {
  Words words;
  for (const std::string& value : values) words.insert(head + value);
  return words;
}

std::vector<std::string> report_codes() {
  std::vector<std::string> codes;
  for (int row = 0; const ReportMode* mode = report_mode(row); ++row)
    if (std::string(mode->code) != ",") codes.push_back(mode->code);
  return codes;
}

TEST(Completion, DavoOptionsAreTheOnesItsHelpNames) {
  if (shell("bash").empty()) GTEST_SKIP() << "bash is not installed";
  EXPECT_EQ(bash_words("davo", "-"), davo_help_options());
  EXPECT_EQ(bash_words("/usr/bin/davo", "--c"), Words{"--csv="});
}

TEST(Completion, MenuOptionsAreTheOnesItsHelpNames) {
  if (shell("bash").empty()) GTEST_SKIP() << "bash is not installed";
  // The help's list of davo options the menu keeps: "(-V, -Ln[x], ...)".
  std::string help = run_program({kDavoMenuPath, "--help"}).out;
  size_t open = help.find("Arguments are davo's options (");
  ASSERT_NE(open, std::string::npos) << help;
  open = help.find('(', open) + 1;
  std::string list = help.substr(open, help.find(')', open) - open);
  Words named;
  for (std::string name : split(list, ',')) {
    while (!name.empty() && (name[0] == ' ' || name[0] == '\n')) name.erase(0, 1);
    if (name == "LOG") continue;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "[x]") == 0) name.erase(name.size() - 3);
    named.insert(typed_option(name));
  }
  Words offered = bash_words("davomenu", "-");
  Words beyond;
  for (const std::string& word : offered)
    if (!named.count(word)) beyond.insert(word);
  for (const std::string& word : named) EXPECT_TRUE(offered.count(word)) << word;
  // "-[c" in the help stands for -[ with or without its c; the help and
  // version options are named in its synopsis.
  EXPECT_EQ(beyond, (Words{"-[", "-h", "--help", "--version"}));
}

TEST(Completion, ArgumentsComeFromDavosTables) {
  if (shell("bash").empty()) GTEST_SKIP() << "bash is not installed";
  std::vector<std::string> hardware;
  for (int kind = 0; const HardwareKind* row = hardware_row(kind); ++kind) hardware.push_back(row->name);
  std::vector<std::string> csv_tables;
  for (std::string name : split(csv_table_names(), ',')) csv_tables.push_back(name.erase(0, name[0] == ' '));
  // The character sets are named only where --help lists the option.
  const std::string encoding_option = "--log-encoding=";
  std::vector<std::string> encodings;
  std::vector<std::string> named;
  davo_help_options(&named);
  for (const std::string& name : named)
    if (name.compare(0, encoding_option.size(), encoding_option) == 0)
      encodings = split(name.substr(encoding_option.size()), '|');
  ASSERT_FALSE(encodings.empty());

  const std::vector<std::string> codes = report_codes();
  EXPECT_EQ(bash_words("davo", "-M"), prefixed("-M", codes));
  EXPECT_EQ(bash_words("davo", "-MBM,"), prefixed("-MBM,", codes));
  EXPECT_EQ(bash_words("davo", "-MX,TG"), (Words{"-MX,TGP", "-MX,TGR"}));
  EXPECT_EQ(bash_words("davo", "-H"), prefixed("-H", hardware));
  EXPECT_EQ(bash_words("davomenu", "-H"), prefixed("-H", hardware));
  EXPECT_EQ(bash_words("davo", "--csv="), prefixed("--csv=", csv_tables));
  EXPECT_EQ(bash_words("davo", "--log-encoding="), prefixed("--log-encoding=", encodings));
  // What is not an option completes as a file name, and the menu has no -M.
  EXPECT_EQ(bash_words("davo", "PEL"), Words{});
  EXPECT_EQ(bash_words("davomenu", "-M"), Words{});
}

// The report codes, as each shell shows them for `davo -M` and a tab.
std::vector<std::string> code_words() {
  std::vector<std::string> words;
  for (const std::string& code : report_codes()) words.push_back("-M" + code);
  return words;
}

// Ctrl-U: the line typed so far goes.
const std::string kEraseLine = "\x15";

// An interactive shell (argv) on a terminal, given setup to load the
// completion: `davo -M` and list_keys list every report code, and
// `--csv=mo` and a tab complete to --csv=months, the option kept once
// (bash's readline replaces only what follows the "=").
void complete_at_prompt(const std::vector<std::string>& argv, const std::string& setup,
                        const std::string& list_keys) {
  RunOptions options;
  options.env = {{"TERM", "dumb"}, {"INPUTRC", "/dev/null"}, {"PS1", "$ "}};
  options.unset = {"ENV", "BASH_ENV", "ZDOTDIR"};
  PtySession session(argv, options);
  session.send(setup + "; echo lo''aded\n");
  ASSERT_TRUE(session.wait_for("loaded\r\n")) << session.output();
  size_t from = session.output().size();
  session.send("davo -M" + list_keys);
  for (const std::string& word : code_words())
    EXPECT_TRUE(session.wait_for(word, 10, from)) << word << " in " << session.output().substr(from);
  session.send(kEraseLine + "davo --csv=mo\t");
  EXPECT_TRUE(session.wait_for("davo --csv=months ", 10, from)) << session.output().substr(from);
  EXPECT_EQ(session.output().find("not found", from), std::string::npos) << session.output().substr(from);
  session.send(kEraseLine + "exit\n");
  EXPECT_EQ(session.wait_exit(), 0);
}

TEST(Completion, BashLoadsAndCompletesAtItsPrompt) {
  NEED_SHELL(bash, "bash");
  RunResult loaded = run_program({bash, "--norc", "--noprofile", "-c", "source \"$0\"", kBashScript});
  EXPECT_EQ(loaded.status, 0);
  EXPECT_EQ(loaded.err, "");
  complete_at_prompt({bash, "--norc", "--noprofile", "-i"}, "source '" + kBashScript + "'", "\t\t");
}

TEST(Completion, ZshLoadsAndCompletesAtItsPrompt) {
  NEED_SHELL(zsh, "zsh");
  RunResult parsed = run_program({zsh, "-f", "-n", COMPLETIONS_DIR "/_davo"});
  EXPECT_EQ(parsed.status, 0);
  EXPECT_EQ(parsed.err, "");
  complete_at_prompt({zsh, "-f", "-i"}, "fpath=(" COMPLETIONS_DIR " $fpath); autoload -U compinit; compinit -u -D",
                     "\t");
}

TEST(Completion, FishLoadsAndCompletes) {
  NEED_SHELL(fish, "fish");
  RunResult run = run_program({fish, "--no-config", "-c",
                               "source $argv[1]; and complete -C 'davo -M'; and complete -C 'davo --csv=mo'",
                               kFishScript});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Each word comes with a tab and its description.
  std::vector<std::string> words;
  for (const std::string& line : split(run.out, '\n')) {
    if (line.empty()) continue;
    EXPECT_NE(line.find('\t'), std::string::npos) << line;
    words.push_back(line.substr(0, line.find('\t')));
  }
  std::vector<std::string> expected = code_words();
  std::sort(expected.begin(), expected.end());
  expected.push_back("--csv=months");
  EXPECT_EQ(words, expected);
}

TEST(Completion, ReportCodesAreDescribedAsTheHelpDescribesThem) {
  if (shell("bash").empty()) GTEST_SKIP() << "bash is not installed";
  RunResult values = run_program({shell("bash"), "--norc", "--noprofile", "-c",
                                  "source \"$0\" && printf '%s\\n' \"${_davo_values[@]}\"", kBashScript});
  ASSERT_EQ(values.status, 0) << values.err;
  std::map<std::string, std::string> offered;
  for (const std::string& entry : split(values.out, '\n')) {
    std::vector<std::string> fields = split(entry, ':');
    if (fields[0] == "reports") offered[fields[1]] = entry.substr(fields[0].size() + fields[1].size() + 2);
  }
  // The help's lines under "Report codes": the code, padded, then its meaning.
  std::string help = run_program({kDavoPath, "--help"}).out;
  size_t at = help.find("\nReport codes");
  ASSERT_NE(at, std::string::npos);
  std::map<std::string, std::string> described;
  for (const std::string& line : split(help.substr(help.find('\n', at + 1) + 1), '\n')) {
    if (line.compare(0, 2, "  ") != 0 || line[2] == ' ') break;
    std::string code = line.substr(2, line.find(' ', 2) - 2);
    if (code != ",") described[code] = line.substr(line.find_first_not_of(' ', 2 + code.size()));
  }
  EXPECT_EQ(offered, described);
}

}  // namespace
