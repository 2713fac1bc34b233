// davo --html: the page parses as HTML5 and its charts as XML, the bars
// follow the figures, and a real browser draws it.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/export_run.h"

namespace {

using namespace export_test;

std::string run_html(const std::string& log, const std::vector<std::string>& args = {}) {
  std::vector<std::string> all = {"--html"};
  all.insert(all.end(), args.begin(), args.end());
  RunResult result = run_davo(log, all);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

const json* chart(const json& page, const std::string& id) {
  for (const json& svg : page["svgs"])
    if (svg["id"] == id) return &svg;
  ADD_FAILURE() << "no chart " << id;
  return nullptr;
}

int sign(double d) { return (d > 0) - (d < 0); }

// One bar for each entry, heights ordered as the figures under key are
// and a bar of 0 for a figure of 0.
void expect_bars(const json& svg, const json& entries, const char* key) {
  const json& bars = svg["bars"];
  ASSERT_EQ(bars.size(), entries.size()) << svg["id"];
  for (size_t i = 0; i < bars.size(); ++i) {
    double figure_i = entries[i][key].get<double>();
    EXPECT_EQ(bars[i]["height"].get<double>() == 0, figure_i == 0) << svg["id"] << " bar " << i;
    for (size_t j = 0; j < bars.size(); ++j) {
      double height = bars[i]["height"].get<double>() - bars[j]["height"].get<double>();
      EXPECT_EQ(sign(height), sign(figure_i - entries[j][key].get<double>())) << svg["id"] << " bars " << i << ", " << j;
    }
  }
}

// The figure of a table cell, without its thousands separators.
unsigned long cell_number(const json& cell) {
  std::string text = cell;
  std::string digits;
  for (char c : text)
    if (c != ',') digits += c;
  return std::strtoul(digits.c_str(), nullptr, 10);
}

// Minutes, yen and accesses of a month-table row against a JSON object.
void expect_row(const json& row, const json& figures) {
  EXPECT_EQ(cell_number(row[1]), figures["minutes"].get<unsigned long>()) << row;
  EXPECT_EQ(cell_number(row[2]), figures["fee_yen"].get<unsigned long>()) << row;
  EXPECT_EQ(cell_number(row[3]), figures["accesses"].get<unsigned long>()) << row;
}

TEST(HtmlExport, ChartsAndTablesFollowTheFigures) {
  SKIP_WITHOUT_CHECKER("html");
  std::string log = mixed_log();
  json doc = run_json(log, {kClosingDay});
  json page = check_bytes("html", run_html(log, {kClosingDay}));
  EXPECT_NE(page["title"].get<std::string>().find("CALLS.TEL"), std::string::npos) << page["title"];
  EXPECT_NE(page["title"].get<std::string>().find("1994-03"), std::string::npos) << page["title"];
  ASSERT_EQ(page["svgs"].size(), 4u);
  EXPECT_EQ(page["svg_elements"], 4);
  expect_bars(*chart(page, "month-fee"), doc["months"], "fee_yen");
  expect_bars(*chart(page, "month-time"), doc["months"], "minutes");
  expect_bars(*chart(page, "bbs-month"), doc["bbs_this_month"], "fee_yen");
  expect_bars(*chart(page, "bbs-cumulative"), doc["bbs_cumulative"], "fee_yen");
  EXPECT_EQ((*chart(page, "month-fee"))["bars"][0]["title"], u8"1994-03: 220円");
  for (const char* id : {"month-fee", "month-time", "bbs-month", "bbs-cumulative"})
    EXPECT_EQ((*chart(page, id))["averages"], 1) << id;

  const json& months = page["tables"]["month-table"];
  ASSERT_EQ(months.size(), 1 + doc["months"].size() + 2);  // heading, months, total, average
  for (size_t i = 0; i < doc["months"].size(); ++i) {
    EXPECT_EQ(months[i + 1][0], doc["months"][i]["month"]);
    expect_row(months[i + 1], doc["months"][i]);
  }
  const json& forecast = page["tables"]["forecast"];
  ASSERT_EQ(forecast.size(), 3u);
  expect_row(forecast[1], doc["forecast"]["current"]);
  expect_row(forecast[2], doc["forecast"]["projected"]);
  const json& recent = page["tables"]["recent"];
  ASSERT_EQ(recent.size(), 1 + doc["recent"].size());
  EXPECT_EQ(recent[1], json({"1994-03-01", "23:59", "3", "40", u8"ＰＣ通信ひろば"}));

  std::string text = page["text"];
  EXPECT_NE(text.find(u8"草の根ネット"), std::string::npos);
  EXPECT_NE(text.find(u8"締め日 20 日"), std::string::npos);
}

TEST(HtmlExport, ALogWithoutDataSaysSo) {
  SKIP_WITHOUT_CHECKER("html");
  std::string html = run_html(write_log("not a record\r\n"));
  json page = check_bytes("html", html);
  EXPECT_NE(page["text"].get<std::string>().find(u8"データが有りません"), std::string::npos);
  EXPECT_EQ(page["svgs"].size(), 0u);
  EXPECT_EQ(html.find("NaN"), std::string::npos);
}

TEST(HtmlExport, NothingButZeroFeesDrawsEmptyBarsOnAScale) {
  SKIP_WITHOUT_CHECKER("html");
  // Names that the page must escape or replace; the fees are all 0, the minutes not.
  std::string log = write_log(record("1994/02/01", "10:00:00", 5, 0, "A<B>&C") +
                              record("1994/03/01", "10:00:00", 7, 0, "\"Q\" 'S'") +
                              record("1994/03/02", "10:00:00", 0, 0, "CTRL\x01X"));
  std::string html = run_html(log);
  json page = check_bytes("html", html);
  EXPECT_EQ(html.find("NaN"), std::string::npos);
  const struct {
    const char* id;
    int averages;
  } charts[] = {
      {"month-fee", 0},  // no completed month has a fee to average
      {"bbs-month", 1},  // the BBSes called average 0 yen
      {"bbs-cumulative", 1},
  };
  for (const auto& c : charts) {
    const json& svg = *chart(page, c.id);
    ASSERT_EQ(svg["bars"].size(), c.id == std::string("month-fee") ? 2u : 3u) << c.id;
    for (const json& bar : svg["bars"]) EXPECT_EQ(bar["height"], 0.0) << c.id;
    EXPECT_EQ(svg["averages"], c.averages) << c.id;
  }
  const json& time = *chart(page, "month-time");
  EXPECT_GT(time["bars"][0]["height"].get<double>(), time["bars"][1]["height"].get<double>());  // March 7 > February 5
  std::string text = page["text"];
  EXPECT_NE(text.find("A<B>&C"), std::string::npos);
  EXPECT_NE(text.find("\"Q\" 'S'"), std::string::npos);
  EXPECT_NE(text.find(u8"CTRL\uFFFDX"), std::string::npos);  // no control character in a page
}

// Whether a colour "rrggbb" of the list is within a few steps of want.
bool has_colour(const json& colours, unsigned want) {
  for (const json& colour : colours) {
    unsigned got = static_cast<unsigned>(std::stoul(colour.get<std::string>(), nullptr, 16));
    bool near = true;
    for (int shift : {0, 8, 16}) near = near && std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) <= 6;
    if (near) return true;
  }
  return false;
}

TEST(HtmlExport, ABrowserDrawsThePageOnAPhoneAndOnADesktop) {
  SKIP_WITHOUT_CHECKER("png");
  std::string chromium = find_on_path("chromium");
  if (chromium.empty()) GTEST_SKIP() << "chromium is not on PATH (scripts/install-deps --test installs it)";
  std::string dir = make_temp_dir();
  std::string page = dir + "/page.html";
  write_file(page, run_html(mixed_log(), {kClosingDay}));
  const struct {
    int width, height;
  } sizes[] = {{360, 640}, {1280, 800}};
  for (const auto& size : sizes) {
    std::string shot = dir + "/shot-" + std::to_string(size.width) + ".png";
    std::vector<std::string> argv = {chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                     "--disable-background-networking", "--disable-component-update",
                                     "--disable-sync", "--hide-scrollbars",
                                     "--user-data-dir=" + dir + "/profile-" + std::to_string(size.width),
                                     "--window-size=" + std::to_string(size.width) + "," + std::to_string(size.height),
                                     "--screenshot=" + shot};
    // Chromium's sandbox refuses to run as root, as CI does; users are not root.
    if (geteuid() == 0) argv.push_back("--no-sandbox");
    argv.push_back("file://" + page);
    RunOptions options;
    options.seconds = 60;  // a cold start under a loaded test run
    RunResult run = run_program(argv, options);
    ASSERT_EQ(run.status, 0) << run.err;
    json image = export_check("png", shot);
    EXPECT_EQ(image["width"], size.width);
    EXPECT_EQ(image["height"], size.height);
    EXPECT_GT(image["colours"].size(), 1u) << size.width;
    EXPECT_TRUE(has_colour(image["colours"], 0x6b8fb5)) << "no bar drawn at width " << size.width;
  }
  // The browser's profiles take megabytes; the page and shots go with them.
  if (!HasFailure()) run_program({"/bin/rm", "-rf", dir});
}

}  // namespace
