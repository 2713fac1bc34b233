#include "report/read/call_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "bench/log_generator.h"
#include "report/read/log_reader.h"
#include "tests/support/fixtures.h"

namespace {

// Sample lines: an ordinary layout-1 record, a summary line and a
// layout-2 record.
const std::string kLayout1 =
    "1993/05/10  21:30:15  [00:12:34]     134 円 [xxxx-xx-xxxx] EXAMPLE-NET";
const std::string kSummary =
    "1993-05-00     27 回  [05:41:00]    2350 円 [0000-00-0000] 1993-05-00 ";
const std::string kLayout2 = "1993/05/10 21:30:15 00:12:34      134 EXAMPLE-NET [xxxx-xx-xxxx]";

// The line under test, followed by the LF that the reader leaves after it
// and by stale bytes.
std::string line_storage;
CallRecord call;

void set_line(const std::string& text) {
  ASSERT_LE(text.size(), kPieceBytes);
  line_storage = text + "\n" + std::string(40, '7');
}

int classify(const std::string& text) {
  set_line(text);
  return classify_line(line_storage.data(), text.size());
}

// The line parsed by its layout; the layout.
int parse(const std::string& text, ParseDetail detail = ParseDetail::kFull) {
  int layout = classify(text);
  call = CallRecord{9, 9, 9, 9, 9, 9, "stale", 5};
  if (layout == 1) parse_layout1(line_storage.data(), text.size(), &call, detail);
  if (layout == 2) parse_layout2(line_storage.data(), text.size(), &call, detail);
  return layout;
}

std::string name() { return std::string(call.bbs, call.bbs_length); }

// kLayout1 with the fee field and name replaced.
std::string layout1(const std::string& fee8, const std::string& name) {
  return kLayout1.substr(0, 32) + fee8 + kLayout1.substr(40, 19) + name;
}

// The fields of a record, for comparing a whole record at once.
struct Fields {
  int day, time, duration;
  long pay;
  std::string bbs;
  int sum, sum_r;
  bool operator==(const Fields& o) const {
    return day == o.day && time == o.time && duration == o.duration && pay == o.pay && bbs == o.bbs &&
           sum == o.sum && sum_r == o.sum_r;
  }
};

std::ostream& operator<<(std::ostream& os, const Fields& f) {
  return os << "day=" << f.day << " time=" << f.time << " long=" << f.duration << " pay=" << f.pay << " bbs=["
            << f.bbs << "] sum=" << f.sum << " sum_r=" << f.sum_r;
}

Fields current_fields() {
  return Fields{call.day, call.time, call.duration, call.pay, name(), call.sum, call.sum_r};
}

void expect_same_reading(const char* line, size_t length);

}  // namespace

TEST(CallRecord, OneLineOfEachKind) {
  ASSERT_EQ(kLayout1.size(), 70u);
  ASSERT_EQ(kSummary.size(), 70u);
  ASSERT_EQ(kLayout2.size(), 64u);

  EXPECT_EQ(parse(kLayout1), 1);
  EXPECT_EQ(current_fields(), (Fields{6826, 1290, 13, 13, "EXAMPLE-NET", 0, 1}));
  EXPECT_EQ(parse(kSummary), 1);
  EXPECT_EQ(current_fields(), (Fields{6816, 1647, 341, 235, "1993-05-00 ", 1, 27}));
  EXPECT_EQ(parse(kLayout2), 2);
  EXPECT_EQ(current_fields(), (Fields{6826, 1290, 13, 13, "EXAMPLE-NET", 0, 1}));
}

TEST(CallRecord, Recognition) {
  const std::string base = kLayout1.substr(0, 51);
  struct Case {
    size_t column;
    char byte;
    int layout;
  } cases[] = {
      {11, ' ', 1}, {11, '7', 2}, {11, 'a', 0}, {10, 'x', 0}, {3, 'x', 0},  {6, '/', 0},
      {9, ' ', 0},  {4, '5', 0},  {7, '0', 0},  {4, '-', 1},  {7, 'x', 1}, {0, 'x', 1},
  };
  for (const Case& c : cases) {
    std::string line = base;
    line[c.column] = c.byte;
    EXPECT_EQ(classify(line), c.layout) << "column " << c.column << " = " << c.byte;
  }
  EXPECT_EQ(classify(kLayout1.substr(0, 49)), 0);
}

TEST(CallRecord, FeesRoundToTenYen) {
  struct Case {
    const char* fee8;
    int32_t pay;
  } cases[] = {
      {"       4", 0},  {"       5", 1},  {"       0", 0},  {"      14", 1},
      {"      15", 2},  {"   1,234", 0},  {"  \t 994", 99}, {"     -15", -1},
      {"  abcdef", 0},  {" 9999999", 1000000},
  };
  for (const Case& c : cases) {
    parse(layout1(c.fee8, "X"));
    EXPECT_EQ(call.pay, c.pay) << "[" << c.fee8 << "]";
  }
  // A fee past 2^31 - 1 wraps to a negative one, as a 32-bit atol reads it.
  std::string line = kLayout1.substr(0, 33) + "2147483648 円 [xxxx-xx-xxxx] X";
  EXPECT_EQ(parse(line), 1);
  EXPECT_EQ(call.pay, -214748364);
}

// A sample line with the columns from column on replaced by text, and
// what one field then reads.
TEST(CallRecord, ReplacedColumnsRead) {
  struct Case {
    const std::string& line;
    size_t column;
    const char* text;
    const char* field;
    long (*value)(const CallRecord&);
    long expected;
  } cases[] = {
      // Without " 回" the count is 1, and the line is still a summary.
      {kSummary, 17, "   ", "sum", [](const CallRecord& c) -> long { return c.sum; }, 1},
      {kSummary, 17, "   ", "sum_r", [](const CallRecord& c) -> long { return c.sum_r; }, 1},
      // A count of 0 is 1.
      {kSummary, 12, "    0", "sum_r", [](const CallRecord& c) -> long { return c.sum_r; }, 1},
      // A malformed start or connect time reads as 0.
      {kLayout1, 12, "xx:xx:xx", "time", [](const CallRecord& c) -> long { return c.time; }, 0},
      {kLayout1, 23, "??:??:??", "duration", [](const CallRecord& c) -> long { return c.duration; }, 0},
      // Seconds round the minutes half up.
      {kLayout1, 23, "00:00:29", "duration", [](const CallRecord& c) -> long { return c.duration; }, 0},
      {kLayout1, 23, "00:00:30", "duration", [](const CallRecord& c) -> long { return c.duration; }, 1},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    line.replace(c.column, std::strlen(c.text), c.text);
    parse(line);
    EXPECT_EQ(c.value(call), c.expected) << c.field << " of " << line;
  }
}

TEST(CallRecord, SummaryLineCounts) {
  // Any byte of the marker changed: an ordinary record.
  for (size_t i = 44; i < 58; ++i) {
    std::string line = kSummary;
    line[i] = 'X';
    parse(line);
    EXPECT_EQ(call.sum, 0) << i;
    EXPECT_EQ(call.sum_r, 1) << i;
  }
  // A summary form with '/' separators is the same.
  std::string slashes = kSummary;
  slashes[4] = slashes[7] = '/';
  EXPECT_EQ(parse(slashes), 1);
  EXPECT_EQ(call.day, 6816);
  EXPECT_EQ(call.sum_r, 27);
}

TEST(CallRecord, Layout1Names) {
  // Ends before or at the name column: an empty name.
  for (size_t length : {51u, 58u, 59u}) {
    parse(kLayout1.substr(0, length));
    EXPECT_EQ(name(), "") << length;
  }
  parse(kLayout1.substr(0, 60));
  EXPECT_EQ(name(), "E");
  // Trailing spaces stay; a 30-byte name is cut to 24 bytes.
  parse(layout1("     134", "NAME  "));
  EXPECT_EQ(name(), "NAME  ");
  parse(layout1("     134", "abcdefghijklmnopqrstuvwxyz0123"));
  EXPECT_EQ(name(), "abcdefghijklmnopqrstuvwx");
  // A two-byte character at bytes 24 and 25 is dropped whole.
  parse(layout1("     134", "abcdefghijklmnopqrstuvw草の根"));
  EXPECT_EQ(name(), "abcdefghijklmnopqrstuvw");
  parse(layout1("     134", "草の根ネット草の根ネットＡＢ"));
  EXPECT_EQ(name(), "草の根ネット草の根ネット");
  // Half-width katakana are single bytes.
  parse(layout1("     134", "\xb1\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba\xbb\xbc\xbd\xbe\xbf\xc0\xc1\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9"));
  EXPECT_EQ(call.bbs_length, 24u);
}

TEST(CallRecord, Layout2Names) {
  std::string head = kLayout2.substr(0, 38);
  std::string tail = " [xxxx-xx-xxxx]";
  parse(head + tail);  // exactly 53 characters
  EXPECT_EQ(name(), "");
  // Under 53 characters the cut lies before the name, which runs to the end.
  std::string short_line = kLayout2.substr(0, 51);
  ASSERT_EQ(parse(short_line), 2);
  EXPECT_EQ(name(), "EXAMPLE-NET [");
  // A 36-byte name is cut to 24 bytes, or 23 before a two-byte character.
  parse(head + "abcdefghijklmnopqrstuvwxyz0123456789" + tail);
  EXPECT_EQ(name(), "abcdefghijklmnopqrstuvwx");
  parse(head + "abcdefghijklmnopqrstuvwＢＢＳ" + tail);
  EXPECT_EQ(name(), "abcdefghijklmnopqrstuvw");
  // Connect time and fee of layout 2 come from columns 20 and 29.
  std::string line = "1994/01/20 22:05:10 00:45:00      520 BLUE SKY NET [0000-00-0002]";
  EXPECT_EQ(parse(line), 2);
  EXPECT_EQ(call.duration, 45);
  EXPECT_EQ(call.pay, 52);
  EXPECT_EQ(call.time, 22 * 60 + 5);
  EXPECT_EQ(name(), "BLUE SKY NET");
  EXPECT_EQ(call.sum, 0);
}

// Damaged fields read digits to the first non-digit, wrapping in the
// field's width (16 bits for a time's parts, 32 for the fee), never
// saturating; the fast reader and the plain one agree.
TEST(CallRecord, DamagedFieldsWrapInTheirWidth) {
  struct Case {
    const char* what;
    std::string line;
    Fields fields;
  };
  auto changed = [](std::string line, size_t at, const std::string& text) { return line.replace(at, text.size(), text); };
  const Case cases[] = {
      // [00:12:34012345678 円: 34012345678 s is 13646 s in 16 bits
      {"seconds into the fee", changed(kLayout1, 31, "012345678"), {6826, 1290, 239, 234568, "EXAMPLE-NET", 0, 1}},
      {"seconds into a layout-2 fee", changed(kLayout2, 28, "012345678"), {6826, 1290, 239, 1234568, "EXAMPLE-NET", 0, 1}},
      {"hours of 10500", changed(kLayout1, 12, "10500:00:00"), {6826, 40176, 13, 13, "EXAMPLE-NET", 0, 1}},
      {"a start of 921:30", changed(kLayout1, 12, "921:30:15"), {6826, 55260, 13, 13, "EXAMPLE-NET", 0, 1}},
      // 99999999999 yen is 1215752191 in 32 bits
      {"an 11-digit fee", changed(kLayout1, 32, " 99999999999"), {6826, 1290, 13, 121575219, "EXAMPLE-NET", 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parse(c.line);
    EXPECT_EQ(current_fields(), c.fields);
    expect_same_reading(line_storage.data(), c.line.size());
  }
}

TEST(CallRecord, MonthSumsReadNeitherStartNorName) {
  EXPECT_EQ(parse(kLayout1, ParseDetail::kMonthSums), 1);
  EXPECT_EQ(current_fields(), (Fields{6826, 0, 13, 13, "", 0, 1}));
  EXPECT_EQ(parse(kSummary, ParseDetail::kMonthSums), 1);
  EXPECT_EQ(current_fields(), (Fields{6816, 0, 341, 235, "", 1, 27}));
  EXPECT_EQ(parse(kLayout2, ParseDetail::kMonthSums), 2);
  EXPECT_EQ(current_fields(), (Fields{6826, 0, 13, 13, "", 0, 1}));
}

TEST(CallRecord, NameWordsHoldTheNameAsItsBytesWould) {
  // Every length, so that each way of loading the last word is taken.
  const char text[] = "ABCDEFGHIJKLMNOPQRSTUVWX";
  for (size_t length = 0; length <= kNameBytes; ++length) {
    uint64_t expected[kNameWords] = {};
    std::memcpy(expected, text, length);
    uint64_t words[kNameWords];
    std::memset(words, 0xA5, sizeof words);
    name_words(text, length, words);
    EXPECT_EQ(std::memcmp(words, expected, sizeof words), 0) << length;
  }
}

namespace {

// What a read of the line gives: its layout and, for a record, its fields.
std::string reading(int layout, const CallRecord& r) {
  if (layout == 0) return "none";
  return std::to_string(layout) + " day=" + std::to_string(r.day) + " time=" + std::to_string(r.time) +
         " long=" + std::to_string(r.duration) + " pay=" + std::to_string(r.pay) + " sum=" + std::to_string(r.sum) +
         " sum_r=" + std::to_string(r.sum_r) + " bbs=" + std::to_string(r.bbs_length) + "[" +
         std::string(r.bbs, r.bbs_length) + "]";
}

// The line read by read_record and by the plain reader, under both details,
// must read alike; the name must lie in the line.
void expect_same_reading(const char* line, size_t length) {
  for (ParseDetail detail : {ParseDetail::kFull, ParseDetail::kMonthSums}) {
    CallRecord plain{}, fast{};
    int plain_layout = read_plain_record(line, length, &plain, detail);
    int fast_layout = read_record(line, length, &fast, detail);
    ASSERT_EQ(reading(fast_layout, fast), reading(plain_layout, plain))
        << "[" << std::string(line, length) << "] " << (detail == ParseDetail::kFull ? "full" : "month sums");
    if (fast_layout != 0 && fast.bbs_length > 0) {
      EXPECT_EQ(fast.bbs, plain.bbs);
    }
  }
}

// Every piece of a log as the reader hands it out.
void expect_same_readings_of_log(const std::string& path) {
  InputFile file;
  std::string error;
  ASSERT_TRUE(file.open(path.c_str(), &error)) << error;
  LogReader reader;
  reader.read_whole(&file);
  LogPiece piece;
  while (reader.next(&piece)) expect_same_reading(piece.bytes, piece.line_length);
}

}  // namespace

TEST(CallRecord, EveryLineReadsAsThePlainReaderReadsIt) {
  // A generated log, the fixtures and the sample log.
  std::string path = make_temp_dir() + "/GEN.TEL";
  write_file(path, generate_log({30000, 500, 7}));
  expect_same_readings_of_log(path);
  for (const char* name : {"awkward_lines.tel", "carriage_returns.tel", "end_of_file_byte.tel",
                           "layouts_and_summary.tel", "line_lengths.tel", "long_line.tel", "menu_calls.tel",
                           "three_months_1994.tel"})
    expect_same_readings_of_log(fixture(name));
  expect_same_readings_of_log(std::string(SAMPLE_DIR) + "/PELKO.TEL");

  // Each byte of the fixed columns of each kind of line changed to bytes
  // near what the columns hold, and the lines cut short.
  const std::string bytes = std::string("0159 /-:]+\t[x\x81\xff", 15) + std::string(1, '\0');
  std::vector<std::string> lines = {kLayout1, kSummary, kLayout2, layout1(" 9999999", "X"),
                                    layout1("      1 ", "BBS"), kLayout2.substr(0, 37) + "1" + kLayout2.substr(38)};
  for (const std::string& base : lines) {
    for (size_t at = 0; at < 62 && at < base.size(); ++at) {
      for (char c : bytes) {
        std::string line = base;
        line[at] = c;
        set_line(line);
        expect_same_reading(line_storage.data(), line.size());
      }
    }
    for (size_t length = 40; length <= base.size(); ++length) {
      set_line(base.substr(0, length));
      expect_same_reading(line_storage.data(), length);
    }
  }
}
