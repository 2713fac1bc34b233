// davo and the menu at a terminal that a person watches: no pause waits
// where nobody sees it, pages that fit the window as it is at each pause,
// a redraw after fg or a resize, and Esc while the window is being resized.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "common/screen_rows.h"
#include "tests/support/fixtures.h"
#include "tests/support/menu_install.h"
#include "tests/support/program_run.h"
#include "tests/support/screen.h"
#include "tests/support/terminal_modes.h"

namespace {

const std::string kSample = SAMPLE_DIR "/PELKO.TEL";
const std::string kUnseenNotice =
    "davo: output is not a terminal, so no pause waits; --plain is text for a pager";
// The page prompt as it stands before its key: its CR comes after.
const std::string kPressBar = kPressPrompt.substr(0, kPressPrompt.size() - 1);

RunOptions c_locale() {
  RunOptions options;
  options.env["LC_ALL"] = "C";
  return options;
}

// Answers each page prompt with a space until the program ends; the
// output.
std::string answer_pages(PtySession* session) {
  for (size_t from = 0; session->wait_for(kPressBar, 10, from);) {
    from = session->output().find(kPressBar, from) + kPressBar.size();
    session->send(" ");
  }
  EXPECT_EQ(session->wait_exit(), 0);
  return session->output();
}

// The stretches of out that end with a page prompt, each from the end of
// the prompt before it (or from start).
std::vector<std::string> pages(const std::string& out, size_t start) {
  std::vector<std::string> found;
  for (size_t at = out.find(kPressBar, start); at != std::string::npos; at = out.find(kPressBar, start)) {
    found.push_back(out.substr(start, at + kPressBar.size() - start));
    start = at + kPressBar.size();
  }
  return found;
}

}  // namespace

// davo > file typed at a terminal gives the shell back without a key: each
// pause writes its prompt into the file as before, and stderr says once why
// nothing waited.
TEST(TerminalWindow, NoPauseWaitsWhereNobodySeesIt) {
  const std::string file = make_temp_dir() + "/report.txt";
  const std::vector<std::string> argv = {kDavoPath, "-TODAY=1994/03/05", kSample};
  PtySession session({"/bin/sh", "-c", "exec \"$@\" > \"$0\"", file, argv[0], argv[1], argv[2]}, c_locale());
  ASSERT_EQ(session.wait_exit(), 0) << session.output();
  EXPECT_EQ(session.output(), on_terminal(kUnseenNotice + "\n"));
  EXPECT_LE(kUnseenNotice.size(), 79u) << "a line of a terminal of 80 columns";
  const std::string written = read_file(file);
  EXPECT_EQ(count_of(written, kDavoPauseBar), 10);
  EXPECT_TRUE(written == run_program(argv).out) << "the file differs from a piped run";
}

// In a window of 60 columns every line of the month table takes two screen
// rows: no page, with the prompt under it, spans more rows than the window
// has, and each still fills most of it.
TEST(TerminalWindow, PagesOfANarrowWindowFitIt) {
  RunOptions options = c_locale();
  options.rows = 15;
  options.columns = 60;
  // Lines from the window, and as many from -L: a page never takes more.
  for (std::string lines : {"", "-L15"}) {
    std::vector<std::string> argv = {kDavoPath, "-TODAY=2000/01/05", "-MT0", month_log(240)};
    if (!lines.empty()) argv.insert(argv.begin() + 1, lines);
    PtySession session(argv, options);
    const std::string out = answer_pages(&session);
    const std::vector<std::string> found = pages(out, on_terminal(banner()).size());
    ASSERT_GT(found.size(), 30u) << lines;
    for (size_t i = 0; i < found.size(); ++i) {
      ScreenRows rows;
      rows.start(options.columns);
      rows.feed(found[i].data(), found[i].size());
      EXPECT_LE(rows.rows() + 1, options.rows) << lines << " page " << i << ":\n" << found[i];
      if (i > 0) {
        EXPECT_GE(count_of(found[i], "/00 |"), 5) << lines << " page " << i;
      }
    }
  }
}

// After its key the page prompt leaves no row on the screen: at 80
// columns the next line is written over it, as designed; at 60, where it
// wraps, both of its rows are erased first.
TEST(TerminalWindow, APagePromptThatWrapsIsErasedWhole) {
  const struct {
    unsigned short columns;
    std::string after;  // what follows the prompt once its key is typed
  } cases[] = {{80, "\r    "}, {60, "\r\033[1A\033[J    "}};
  for (const auto& c : cases) {
    RunOptions options = c_locale();
    options.columns = c.columns;
    PtySession session({kDavoPath, "-TODAY=2000/01/05", "-MT0", month_log(40)}, options);
    const std::string out = answer_pages(&session);
    size_t at = out.find(kPressBar);
    ASSERT_NE(at, std::string::npos) << c.columns;
    EXPECT_EQ(out.substr(at + kPressBar.size(), c.after.size()), c.after) << c.columns;
  }
}

// A window shrunk from 40 rows to 24 at the first page's prompt gives the
// next page the rows of 24: 24 - 1 - 3.
TEST(TerminalWindow, AResizeBetweenTwoPagesChangesTheNextPage) {
  RunOptions options = c_locale();
  options.rows = 40;
  PtySession session({kDavoPath, "-TODAY=2000/01/05", "-MT0", month_log(240)}, options);
  ASSERT_TRUE(session.wait_for(kPressBar));
  session.resize(24, 80);
  session.send(" ");
  const std::string out = answer_pages(&session);
  const std::vector<std::string> found = pages(out, 0);
  ASSERT_GE(found.size(), 3u);
  EXPECT_EQ(count_of(found[0], "/00 |"), 34);
  EXPECT_EQ(count_of(found[1], "/00 |"), 20);
  EXPECT_EQ(count_of(found[2], "/00 |"), 20);
}

// fg (SIGCONT) redraws what waits for a key: the menu's whole screen, and
// davo's pause line on a line of its own. A resize redraws the menu too.
TEST(TerminalWindow, ResumeAndResizeRedrawWhatWaits) {
  MenuInstall install;
  ASSERT_NO_FATAL_FAILURE(install_menu("bin", &install));
  if (IsSkipped()) return;
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    std::string wait;    // shown when the key wait begins
    bool resize;         // SIGWINCH instead of SIGTSTP and SIGCONT
    std::string redraw;  // what comes again
    std::string end;     // typed then, to end the program
  };
  const Case cases[] = {
      {"the menu, fg", {install.bin + "davomenu"}, kInputKey, false, kClear + kHome, "q"},
      {"the menu, resized", {install.bin + "davomenu"}, kInputKey, true, kClear + kHome, "q"},
      {"davo's pause, fg", {kDavoPath, "-M,", fixture(kThreeMonths)}, kDavoPauseBar, false,
       "\r\n" + push_prompt('='), " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession session(c.argv, install.options);
    ASSERT_TRUE(session.wait_for(c.wait));
    ASSERT_TRUE(wait_for_mode(session.master(), false));
    size_t before = session.output().size();
    if (c.resize) {
      session.resize(30, 100);
    } else {
      ASSERT_EQ(kill(session.pid(), SIGTSTP), 0);
      ASSERT_EQ(kill(session.pid(), SIGCONT), 0);
    }
    ASSERT_TRUE(session.wait_for(c.redraw, 10, before)) << session.output().substr(before);
    ASSERT_TRUE(session.wait_for(c.wait, 10, before));
    session.send(c.end);
    EXPECT_EQ(session.wait_exit(), 0);
  }
}

// Esc is told from an arrow's sequence by the 50 ms after it: resizes that
// keep coming, as while a window edge is dragged, must not put it off. The
// window changes about every 5 ms until Esc has acted, 3 s at most; a run
// in which this machine let 40 ms pass between two resizes says nothing
// (Esc may have acted in that quiet) and is run again.
TEST(TerminalWindow, EscActsWhileTheWindowKeepsBeingResized) {
  using Clock = std::chrono::steady_clock;
  for (int attempt = 0; attempt < 5; ++attempt) {
    PtySession session({kDavoPath, "-TODAY=1994/03/05", "-MX,X,X", fixture(kThreeMonths)}, c_locale());
    ASSERT_TRUE(session.wait_for(kDavoPauseBar));
    ASSERT_TRUE(wait_for_mode(session.master(), false));
    session.send("\x1b");
    const Clock::time_point sent = Clock::now();
    Clock::time_point last = sent;
    Clock::duration longest_quiet{};
    int status = -1;
    for (int i = 0; status < 0 && Clock::now() - sent < std::chrono::seconds(3); ++i) {
      session.resize(static_cast<unsigned short>(24 + i % 2), 80);
      longest_quiet = std::max(longest_quiet, Clock::now() - last);
      last = Clock::now();
      status = session.wait_exit(0.005);
    }
    if (longest_quiet >= std::chrono::milliseconds(40)) continue;
    EXPECT_EQ(status, 0) << "Esc waited for the resizes to stop";
    EXPECT_EQ(count_of(session.output(), kDavoPauseBar), 1);
    return;
  }
  GTEST_SKIP() << "this machine let 40 ms pass between two resizes in every run: no run tells";
}
