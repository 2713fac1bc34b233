// davo on bad input: every case ends without a crash or a hang, with the
// exit status it should have, and loses nothing it read: the totals of the
// monthly table and of the summary lines are those of the records written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/screen.h"

namespace {

// Every report, without pauses, then the monthly table and the summary lines.
const char kAllReports[] = "-MBMBXBGMBGXTGPTGRMXT0F";
// A today in no month of any log below, so that the table leaves none out.
const char kFarToday[] = "-TODAY=2099/06/15";

// A record as the test writes it: its fee in yen, its minutes and the
// accesses it stands for.
struct Record {
  long long yen;
  uint32_t minutes;
  uint32_t count;
};

enum class Layout { kOne, kTwo, kSummary };

// One log line of the layout; the date text is written as it is given.
std::string line(Layout layout, const std::string& date, const Record& r, const std::string& name) {
  char text[200];
  unsigned h = r.minutes / 60, m = r.minutes % 60;
  switch (layout) {
    case Layout::kOne:
      std::snprintf(text, sizeof text, "%s  10:00:00  [%02u:%02u:00] %7lld 円 [0123-45-6789] %s\r\n", date.c_str(),
                    h, m, r.yen, name.c_str());
      break;
    case Layout::kTwo:
      std::snprintf(text, sizeof text, "%s 10:00:00 %02u:%02u:00 %8lld %s [xxxx-xx-xxxx]\n", date.c_str(), h, m,
                    r.yen, name.c_str());
      break;
    case Layout::kSummary:
      std::snprintf(text, sizeof text, "%s  %5u 回  [%02u:%02u:00] %7lld 円 [0000-00-0000] %s \r\n", date.c_str(),
                    r.count, h, m, r.yen, date.c_str());
      break;
  }
  return text;
}

// A fee as davo reads it: yen saturated at 32 bits, rounded to 10-yen units.
uint32_t fee_units(long long yen) {
  const long long kMax = 0x7FFFFFFF;
  if (yen > kMax) yen = kMax;
  if (yen < -kMax) yen = -kMax;
  return static_cast<uint32_t>(static_cast<int64_t>((yen + 5) / 10));
}

struct Totals {
  uint32_t fee = 0;  // 10-yen units, wrapping as davo's sums do
  uint64_t minutes = 0;
  uint64_t count = 0;
  bool operator==(const Totals& o) const { return fee == o.fee && minutes == o.minutes && count == o.count; }
};

std::ostream& operator<<(std::ostream& os, const Totals& t) {
  return os << "{fee " << t.fee << ", minutes " << t.minutes << ", count " << t.count << "}";
}

// One bad input: the files of its directory, its arguments and environment,
// the status it ends with and the records that it holds.
struct Case {
  std::string name;
  std::map<std::string, std::string> files;  // relative name -> bytes
  std::vector<std::string> args;              // before kAllReports; "@" is the case directory
  std::map<std::string, std::string> env;     // "@" in a value is the case directory
  int status = 0;
  std::string warning;  // what a run of status 0 says on stderr
  std::vector<Record> records;
  bool unreadable_log = false;  // CALLS.TEL gets mode 000; run as nobody when root
};

// A layout-1 log of the records, each in a month of its own from 1990 on.
std::string log_of(const std::vector<Record>& records, std::vector<Record>* written) {
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) {
    char date[32];
    std::snprintf(date, sizeof date, "%04zu/%02zu/01", 1990 + i / 12, 1 + i % 12);
    text += line(Layout::kOne, date, records[i], "NET" + std::to_string(i));
    written->push_back(records[i]);
  }
  return text;
}

const Record kPlain = {1230, 65, 1};
const std::string kPlainLine = line(Layout::kOne, "1994/03/05", kPlain, "EXAMPLE-NET");

std::vector<Case> cases() {
  std::vector<Case> all;
  auto plain = [](std::string name, std::vector<std::string> args) {
    Case c;
    c.name = std::move(name);
    c.files["CALLS.TEL"] = kPlainLine;
    c.args = std::move(args);
    c.args.push_back("@/CALLS.TEL");
    c.records = {kPlain};
    return c;
  };

  std::mt19937 random(8);
  std::string noise;
  while (noise.size() < 65536) {
    char b = static_cast<char>(random());
    if (b != '\x1a') noise += b;  // 0x1A would end the log before the record
  }
  Case c = plain("random bytes", {});
  c.files["CALLS.TEL"] = noise + "\n" + kPlainLine;
  all.push_back(c);
  c = plain("NUL bytes", {});
  c.files["CALLS.TEL"] = std::string(65536, '\0') + "\n" + kPlainLine + std::string(100, '\0');
  all.push_back(c);
  c = plain("one 10 MB line", {});
  c.files["CALLS.TEL"] = std::string(10 << 20, '7') + "\n" + kPlainLine;
  all.push_back(c);

  c = Case();
  c.name = "a directory";
  c.files["LOGDIR/x"] = kPlainLine;
  c.args = {"@/LOGDIR"};
  c.status = 1;
  all.push_back(c);
  c = plain("an unreadable log", {});
  c.unreadable_log = true;
  c.status = 1;
  c.records.clear();
  all.push_back(c);

  // Settings files: the default PELKO.TEL unless a path is found in them.
  std::string piece = std::string(1, '\x09') + "CALLS.TEL";
  for (size_t size : {0, 469, 1151}) {
    Case s;
    s.name = "settings file of " + std::to_string(size) + " bytes";
    s.files["PELKO.TEL"] = kPlainLine;
    s.files["CALLS.TEL"] = kPlainLine + kPlainLine;
    std::string settings(size, '\0');
    if (size == 1151) settings.replace(468, piece.size(), piece);
    s.files["PELKO5A.DAT"] = settings;
    s.args = {"-E"};
    s.env["PELKO"] = "@/PELKO5A.DAT";
    s.records = size == 1151 ? std::vector<Record>{kPlain, kPlain} : std::vector<Record>{kPlain};
    all.push_back(s);
  }
  Case s = all.back();
  s.name = "settings lengths past the end";
  std::string settings(600, '\0');
  settings[468] = static_cast<char>(200);
  s.files["PELKO5A.DAT"] = settings;
  s.records = {kPlain};
  all.push_back(s);
  s.name = "PELKO at a directory";
  s.files.erase("PELKO5A.DAT");
  s.files["SETTINGS/x"] = "";
  s.env["PELKO"] = "@/SETTINGS";
  all.push_back(s);

  // Months 0, 13 and 15 and days 0 and 31 in every layout.
  c = Case();
  c.name = "odd dates";
  std::string text;
  int n = 0;
  for (Layout layout : {Layout::kOne, Layout::kTwo, Layout::kSummary}) {
    for (const char* month : {"00", "13", "15", "03"}) {
      for (const char* day : {"00", "31"}) {
        char date[32];
        char sep = layout == Layout::kSummary ? '-' : '/';
        std::snprintf(date, sizeof date, "1994%c%s%c%s", sep, month, sep, layout == Layout::kSummary ? "00" : day);
        Record r = {100 + 10 * n, static_cast<uint32_t>(1 + n), layout == Layout::kSummary ? 3u : 1u};
        text += line(layout, date, r, "NET" + std::to_string(n++));
        c.records.push_back(r);
      }
    }
  }
  c.files["CALLS.TEL"] = text;
  c.args = {"@/CALLS.TEL"};
  all.push_back(c);

  // Fees negative, of 12 digits and with a thousands separator: the month
  // of each also holds a plain call, so that no month sums to nothing.
  c = Case();
  c.name = "odd fees";
  text.clear();
  const long long kFees[] = {-15, -99999999999LL, 999999999999LL, 99999999999LL, -999999999999LL};
  for (int i = 0; i < 5; ++i) {
    std::string day = "1994/0" + std::to_string(i + 1) + "/02";
    for (int k = 0; k < 11; ++k) {
      Record r = {kFees[i], 5, 1};
      text += line(Layout::kOne, day, r, "BIG");
      c.records.push_back(r);
    }
    text += line(Layout::kOne, day, kPlain, "PLAIN");
    c.records.push_back(kPlain);
  }
  text += "1994/03/02  10:00:00  [00:05:00]   1,234 円 [0123-45-6789] COMMA\r\n";
  c.records.push_back({1, 5, 1});
  text += kPlainLine;
  c.records.push_back(kPlain);
  c.files["CALLS.TEL"] = text;
  c.args = {"@/CALLS.TEL"};
  all.push_back(c);

  c = Case();
  c.name = "300 names, 1200 months";
  std::vector<Record> many(1200, Record{1000, 30, 1});
  text = log_of(many, &c.records);
  for (int i = 0; i < 300; ++i) {
    text += line(Layout::kOne, "1994/03/05", kPlain, "NAME" + std::to_string(i));
    c.records.push_back(kPlain);
  }
  c.files["CALLS.TEL"] = text;
  c.args = {"@/CALLS.TEL"};
  all.push_back(c);

  for (const char* lines : {"-L1", "-L2", "-L3", "-L4", "-L999", "-L65541", "-L-2147483647", "-L1x", "-L-32768x"})
    all.push_back(plain(lines, {lines}));
  // A closing day outside 1..31 and an impossible today are ignored with a
  // word; a today after the far one wins, each outside the log's months.
  const struct {
    const char* arg;
    const char* warning;
  } days[] = {
      {"-D1", ""}, {"-D16", ""}, {"-D17", ""}, {"-D31", ""},
      {"-D0", "the closing day is not from 1 to 31"}, {"-D32", ""}, {"-D33", "the closing day is not from 1 to 31"},
      {"-D2147483648", "the closing day is not from 1 to 31"},
      {"-TODAY=1980/01/01", ""}, {"-TODAY=2107/12/31", ""}, {"-TODAY=0000/00/00", "no such day"},
      {"-TODAY=9999/99/99", "no such day"}, {"-TODAY=2107/15/31", "no such day"},
  };
  for (const auto& d : days) {
    all.push_back(plain(d.arg, {d.arg}));
    if (d.warning[0] != '\0') all.back().warning = std::string("davo: '") + d.arg + "': " + d.warning + "; ignored\n";
  }
  return all;
}

std::string replace_at(std::string text, const std::string& dir) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + dir.size()))
    text.replace(at, 1, dir);
  return text;
}

// The number in a digit field of a line, 0 when the field is blank.
uint64_t field(const std::string& text, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = at; i < at + width && i < text.size(); ++i)
    if (text[i] >= '0' && text[i] <= '9') value = value * 10 + static_cast<uint64_t>(text[i] - '0');
  return value;
}

// The lines of the output, each from its last CR (a page prompt is overwritten).
std::vector<std::string> screen_lines(const std::string& out) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = out.find("\r\n"); end != std::string::npos; end = out.find("\r\n", start)) {
    std::string one = out.substr(start, end - start);
    size_t cr = one.rfind('\r');
    lines.push_back(cr == std::string::npos ? one : one.substr(cr + 1));
    start = end + 2;
  }
  return lines;
}

// The total line of the monthly table, its digits cut to their fields.
Totals table_totals(const std::vector<std::string>& lines) {
  Totals t;
  for (const std::string& l : lines) {
    const std::string kStart = "     合計(";  // the margin, then the label
    if (l.compare(0, kStart.size(), kStart) != 0) continue;
    t.minutes = field(l, 16, 8);
    t.fee = static_cast<uint32_t>(field(l, 25, 7));
    t.count = field(l, 34, 5);
  }
  return t;
}

// The sums of the summary lines.
Totals summary_totals(const std::vector<std::string>& lines) {
  Totals t;
  for (const std::string& l : lines) {
    if (l.size() != 70 || l.compare(44, 14, "[0000-00-0000]") != 0) continue;
    t.count += field(l, 12, 5);
    t.minutes += field(l, 23, 2) * 60 + field(l, 26, 2);
    t.fee += static_cast<uint32_t>(field(l, 33, 6));
  }
  return t;
}

Totals cut_to_table_fields(Totals t) {
  t.minutes %= 100000000;
  t.fee %= 10000000;
  t.count %= 100000;
  return t;
}

bool running_as_root() { return geteuid() == 0; }

}  // namespace

TEST(BadInput, EndsAsDesignedAndLosesNothing) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    std::string dir = make_temp_dir();
    chmod(dir.c_str(), 0755);  // reachable for nobody in the unreadable case
    for (const auto& [name, bytes] : c.files) {
      size_t slash = name.find('/');
      if (slash != std::string::npos) mkdir((dir + "/" + name.substr(0, slash)).c_str(), 0755);
      write_file(dir + "/" + name, bytes);
    }
    std::vector<std::string> argv = {kDavoPath, kFarToday};
    if (c.unreadable_log) {
      chmod((dir + "/CALLS.TEL").c_str(), 0);
      // Root reads any file: the log is then read as nobody.
      if (running_as_root()) argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    for (const std::string& a : c.args) argv.push_back(replace_at(a, dir));
    argv.push_back(kAllReports);
    RunOptions options;
    options.cwd = dir;
    options.unset = {"PELKO"};
    for (const auto& [name, value] : c.env) options.env[name] = replace_at(value, dir);

    RunResult run = run_program(argv, options);
    ASSERT_EQ(run.status, c.status) << run.err;
    if (c.status != 0) {
      EXPECT_EQ(run.err.rfind("davo: ", 0), 0u) << run.err;
      EXPECT_EQ(count_of(run.err, "\n"), 1) << run.err;
      continue;
    }
    EXPECT_EQ(run.err, c.warning);
    Totals expected;
    for (const Record& r : c.records) {
      expected.fee += fee_units(r.yen);
      expected.minutes += r.minutes;
      expected.count += r.count;
    }
    std::vector<std::string> lines = screen_lines(run.out);
    EXPECT_EQ(summary_totals(lines), expected);
    EXPECT_EQ(table_totals(lines), cut_to_table_fields(expected));
  }
}
