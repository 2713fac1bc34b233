// davo --html: the page parses as HTML5 and its charts as XML, the tiles
// and bars follow the figures of the JSON export, and a real browser
// draws it without sideways scrolling.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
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

const json& chart(const json& page, const std::string& id) {
  for (const json& svg : page["svgs"])
    if (svg["id"] == id) return svg;
  ADD_FAILURE() << "no chart " << id;
  static const json none = json::object({{"bars", json::array()}, {"stacks", json::array()}, {"cells", json::array()}});
  return none;
}

bool has_chart(const json& page, const std::string& id) {
  for (const json& svg : page["svgs"])
    if (svg["id"] == id) return true;
  return false;
}

std::vector<uint64_t> values(const json& rects) {
  std::vector<uint64_t> out;
  for (const json& rect : rects) out.push_back(rect["value"]);
  return out;
}

// The fee, minutes and accesses of a JSON object, as a tile shows them.
std::vector<uint64_t> tile_figures(const json& figures) {
  return {figures["fee_yen"], figures["minutes"], figures["accesses"]};
}

const json& month_in(const json& doc, const std::string& month) {
  for (const json& entry : doc["months"])
    if (entry["month"] == month) return entry;
  ADD_FAILURE() << "no month " << month;
  static const json none;
  return none;
}

// The lengths of bars (their "height" or "width") rise and fall with
// their figures, 0 for 0.
void expect_lengths_follow(const json& bars, const char* length, const char* what) {
  for (size_t i = 0; i < bars.size(); ++i) {
    EXPECT_EQ(bars[i][length].get<double>() == 0, bars[i]["value"] == 0) << what << " bar " << i;
    for (size_t j = 0; j < bars.size(); ++j) {
      if (bars[i]["value"].get<uint64_t>() > bars[j]["value"].get<uint64_t>()) {
        EXPECT_GT(bars[i][length].get<double>(), bars[j][length].get<double>()) << what << " " << i << " " << j;
      }
    }
  }
}

// The figure of a table cell, without its thousands separators.
unsigned long cell_number(const json& cell) {
  std::string digits;
  for (char c : cell.get<std::string>())
    if (c != ',') digits += c;
  return std::strtoul(digits.c_str(), nullptr, 10);
}

TEST(HtmlExport, TilesChartsAndTablesFollowTheFigures) {
  SKIP_WITHOUT_CHECKER("html");
  std::string log = mixed_log();
  json doc = run_json(log, {kClosingDay});
  json page = check_bytes("html", run_html(log, {kClosingDay}));
  EXPECT_EQ(page["title"], u8"\u2068CALLS.TEL\u2069 の電話料金 (1994-03)");
  EXPECT_EQ(page["scripts"], 0);

  // This month, its forecast and last month, as the JSON has them.
  EXPECT_EQ(page["tiles"]["tile-this-month"], json(tile_figures(doc["forecast"]["current"])));
  EXPECT_EQ(page["tiles"]["tile-forecast"], json(tile_figures(doc["forecast"]["projected"])));
  EXPECT_EQ(page["tiles"]["tile-last-month"], json(tile_figures(month_in(doc, "1994-02"))));
  std::string text = page["text"];
  EXPECT_NE(text.find(u8"締め日 20 日"), std::string::npos);

  // November to March, oldest first; December has no month of its own.
  EXPECT_FALSE(has_chart(page, "year-fee"));
  EXPECT_EQ(values(chart(page, "month-fee")["bars"]), (std::vector<uint64_t>{1200, 0, 350, 0, 220}));
  EXPECT_EQ(values(chart(page, "month-time")["bars"]), (std::vector<uint64_t>{120, 0, 40, 5, 23}));
  expect_lengths_follow(chart(page, "month-fee")["bars"], "height", "month-fee");
  EXPECT_EQ(chart(page, "month-fee")["bars"][0]["title"], u8"1993-11: 1,200 円");
  EXPECT_EQ(chart(page, "month-fee")["averages"], 1);
  EXPECT_EQ(chart(page, "month-fee")["average_labels"], json({u8"平均 780 円"}));  // November and January

  // The names called, by fee as the JSON lists them.
  for (const char* id : {"bbs-month", "bbs-cumulative"}) {
    std::string key = id == std::string("bbs-month") ? "bbs_this_month" : "bbs_cumulative";
    std::vector<uint64_t> called;
    for (const json& bbs : doc[key])
      if (bbs["accesses"] != 0) called.push_back(bbs["fee_yen"]);
    EXPECT_EQ(values(chart(page, id)["bars"]), called) << id;
    expect_lengths_follow(chart(page, id)["bars"], "width", id);
    EXPECT_EQ(chart(page, id)["averages"], 1) << id;
  }

  // Twelve months to March, each stack of its month's fee.
  const json& stacks = chart(page, "shares")["stacks"];
  ASSERT_EQ(stacks.size(), 12u);
  uint64_t march = 0;
  for (const json& part : stacks[11]) march += part["value"].get<uint64_t>();
  EXPECT_EQ(march, 220u);
  EXPECT_EQ(stacks[0].size(), 0u);  // April 1993
  EXPECT_LE(stacks[7].size(), 6u);

  // The heat map holds every call's fee, the summary line said to be left out.
  const json& cells = chart(page, "heat")["cells"];
  ASSERT_EQ(cells.size(), 168u);
  uint64_t sum = 0;
  for (uint64_t v : values(cells)) sum += v;
  EXPECT_EQ(sum, 250u + 100 + 0 + 180 + 40);
  EXPECT_NE(text.find(u8"月計の行 1 行 (1,200\u00A0円)"), std::string::npos);

  // The tables are behind <details>, which printing opens.
  const json& months = page["tables"]["month-table"];
  ASSERT_EQ(months.size(), 1 + doc["months"].size() + 2);  // heading, months, total, average
  for (size_t i = 0; i < doc["months"].size(); ++i) {
    EXPECT_EQ(months[i + 1][0], doc["months"][i]["month"]);
    EXPECT_EQ(cell_number(months[i + 1][2]), doc["months"][i]["fee_yen"].get<unsigned long>());
  }
  for (const char* id : {"month-table", "forecast", "bbs-month-table", "bbs-cumulative-table"})
    EXPECT_NE(std::find(page["tables_in_details"].begin(), page["tables_in_details"].end(), id),
              page["tables_in_details"].end())
        << id;
  EXPECT_NE(page["style"].get<std::string>().find("details::details-content{content-visibility:visible"), std::string::npos);
  EXPECT_NE(page["style"].get<std::string>().find("prefers-color-scheme:dark"), std::string::npos);

  // The summary line of the recent list is its month, marked, without a start or a name.
  const json& recent = page["tables"]["recent"];
  ASSERT_EQ(recent.size(), 1 + doc["recent"].size());
  EXPECT_EQ(recent[1], json({"1994-03-01", "23:59", "3", "40", u8"ＰＣ通信ひろば"}));
  EXPECT_EQ(recent.back(), json({u8"1993-11月計", "", "120", "1,200", ""}));
  const json& top = page["tables"]["top-calls"];
  ASSERT_EQ(top.size(), 6u);
  EXPECT_EQ(top[1], json({"1993-12-25", "21:00", "30", "250", u8"草の根ネット"}));
}

// Every name from data stands apart from the text around it: in <bdi> in
// the page's elements, between U+2068 and U+2069 where only text can be
// (the title, the charts' labels and tooltips).
TEST(HtmlExport, NamesFromDataAreIsolated) {
  SKIP_WITHOUT_CHECKER("html");
  std::string log = mixed_log();
  std::string html = run_html(log);
  json page = check_bytes("html", html);
  EXPECT_NE(html.find(u8"<h1><bdi>CALLS.TEL</bdi> の電話料金</h1>"), std::string::npos);
  for (const char* cell : {u8"<td><bdi>草の根ネット</bdi></td>", u8"<td class=\"name\"><bdi>ＰＣ通信ひろば</bdi></td>",
                           u8"<text x=\"7\" y=\"33\" class=\"name\">\u2068草の根ネット\u2069</text>",
                           u8"</svg>\u2068ＰＣ通信ひろば\u2069</li>"})
    EXPECT_NE(html.find(cell), std::string::npos) << cell;
  EXPECT_EQ(chart(page, "bbs-cumulative")["bars"][0]["title"], u8"\u2068草の根ネット\u2069: 430 円");
  EXPECT_EQ(chart(page, "shares")["stacks"][8][0]["title"], u8"\u2068草の根ネット\u2069 1993-12: 250 円");
  // Titles without a name from data stay as they were.
  EXPECT_EQ(chart(page, "month-fee")["bars"][0]["title"], u8"1993-11: 1,200 円");
}

// 240 months and 40 names.
std::string long_log() { return write_log(generated_log(54000, 40, 7)); }

const char kLongToday[] = "-TODAY=2007/07/10";

TEST(HtmlExport, ALongLogFitsItsCharts) {
  SKIP_WITHOUT_CHECKER("html");
  std::string log = long_log();
  json doc = run_json(log, {kLongToday});
  std::string html = run_html(log, {kLongToday});
  EXPECT_LT(html.size(), 400000u);
  json page = check_bytes("html", html);
  ASSERT_GT(doc["months"].size(), 24u);
  // Every year of the log, then the last 24 months, oldest first.
  EXPECT_EQ(chart(page, "year-fee")["bars"].size(), 2007u - 1988 + 1);
  EXPECT_EQ(chart(page, "year-time")["bars"].size(), 2007u - 1988 + 1);
  const json& months = chart(page, "month-fee")["bars"];
  ASSERT_EQ(months.size(), 24u);
  EXPECT_EQ(months[23]["value"], doc["months"][0]["fee_yen"]);
  EXPECT_EQ(months[23]["title"].get<std::string>().substr(0, 7), doc["months"][0]["month"]);
  uint64_t first_year = 0;
  for (const json& month : doc["months"])
    if (month["month"].get<std::string>().substr(0, 4) == "1988") first_year += month["fee_yen"].get<uint64_t>();
  EXPECT_EQ(chart(page, "year-fee")["bars"][0]["value"], first_year);

  // 15 names by fee, then one bar for the rest that says how many it holds.
  const json& bars = chart(page, "bbs-cumulative")["bars"];
  ASSERT_EQ(bars.size(), 16u);
  size_t called = 0;
  uint64_t rest = 0;
  for (const json& bbs : doc["bbs_cumulative"]) {
    if (bbs["accesses"] == 0) continue;
    if (called < 15) {
      EXPECT_EQ(bars[called]["value"], bbs["fee_yen"]) << called;
    } else {
      rest += bbs["fee_yen"].get<uint64_t>();
    }
    ++called;
  }
  EXPECT_EQ(bars[15]["value"], rest);
  std::string rest_title = bars[15]["title"];
  EXPECT_EQ(rest_title.substr(0, rest_title.find(':')), u8"その他 (" + std::to_string(called - 15) + u8" 件)");

  // Twelve stacks of at most five names and the rest; each the month's fee.
  const json& stacks = chart(page, "shares")["stacks"];
  ASSERT_EQ(stacks.size(), 12u);
  for (size_t k = 0; k < stacks.size(); ++k) {
    EXPECT_LE(stacks[k].size(), 6u);
    uint64_t sum = 0;
    for (const json& part : stacks[k]) sum += part["value"].get<uint64_t>();
    EXPECT_EQ(sum, doc["months"][11 - k]["fee_yen"]) << k;
  }

  // The heat map and the calls left out of it hold every call, as the
  // per-BBS table does.
  uint64_t cells = 0;
  for (uint64_t v : values(chart(page, "heat")["cells"])) cells += v;
  uint64_t calls = 0;
  for (const json& bbs : doc["bbs_cumulative"]) calls += bbs["fee_yen"].get<uint64_t>();
  EXPECT_EQ(cells + doc["left_out_of_weekday_hour"]["calls"]["fee_yen"].get<uint64_t>(), calls);
  for (const json& svg : page["svgs"]) EXPECT_EQ(svg["view_box"].get<std::string>().substr(0, 8), "0 0 360 ") << svg["id"];
}

TEST(HtmlExport, AYearChartComesOnlyWithMoreThan24Months) {
  SKIP_WITHOUT_CHECKER("html");
  const struct {
    const char* first;
    bool years;
    size_t months;
  } cases[] = {{"1992/04/10", false, 24}, {"1992/03/10", true, 24}, {"1980/01/10", true, 24}};
  for (const auto& c : cases) {
    std::string log = write_log(record(c.first, "10:00:00", 5, 100, "OLD") + record("1994/03/01", "10:00:00", 5, 40, "NEW"));
    json page = check_bytes("html", run_html(log));
    EXPECT_EQ(has_chart(page, "year-fee"), c.years) << c.first;
    EXPECT_EQ(chart(page, "month-fee")["bars"].size(), c.months) << c.first;
    if (c.years) {
      EXPECT_EQ(chart(page, "year-fee")["bars"].front()["title"].get<std::string>().substr(0, 4), std::string(c.first, 4));
    }
  }
}

TEST(HtmlExport, ALogWithoutDataSaysSo) {
  SKIP_WITHOUT_CHECKER("html");
  std::string html = run_html(write_log("not a record\r\n"));
  json page = check_bytes("html", html);
  EXPECT_NE(page["text"].get<std::string>().find(u8"データが有りません"), std::string::npos);
  EXPECT_EQ(page["svgs"].size(), 0u);
  EXPECT_EQ(html.find("NaN"), std::string::npos);
}

TEST(HtmlExport, SectionsWithoutDataDrawNoChart) {
  SKIP_WITHOUT_CHECKER("html");
  // Names that the page must escape or replace; the fees are all 0 and no
  // call is of this month.
  std::string log = write_log(record("1994/01/01", "10:00:00", 5, 0, "A<B>&C") +
                              record("1994/02/01", "10:00:00", 7, 0, "\"Q\" 'S'") +
                              record("1994/02/02", "10:00:00", 0, 0, "CTRL\x01X"));
  std::string html = run_html(log);
  json page = check_bytes("html", html);
  EXPECT_EQ(html.find("NaN"), std::string::npos);
  EXPECT_FALSE(has_chart(page, "bbs-month"));
  EXPECT_FALSE(has_chart(page, "shares"));
  EXPECT_FALSE(has_chart(page, "heat"));
  EXPECT_EQ(values(chart(page, "month-fee")["bars"]), (std::vector<uint64_t>{0, 0}));
  for (const json& bar : chart(page, "month-fee")["bars"]) EXPECT_EQ(bar["height"], 0.0);
  EXPECT_EQ(chart(page, "month-fee")["averages"], 0);  // no month has a fee to average
  EXPECT_EQ(values(chart(page, "month-time")["bars"]), (std::vector<uint64_t>{5, 7}));
  std::string text = page["text"];
  EXPECT_NE(text.find("A<B>&C"), std::string::npos);
  EXPECT_NE(text.find("\"Q\" 'S'"), std::string::npos);
  EXPECT_NE(text.find(u8"CTRL\uFFFDX"), std::string::npos);  // no control character in a page
  EXPECT_NE(text.find(u8"今月の通話はまだ有りません"), std::string::npos);
}

TEST(HtmlExport, TheDayChartHasABarForEachDayOfTheAccountingMonth) {
  SKIP_WITHOUT_CHECKER("html");
  std::string log = mixed_log();
  const struct {
    std::vector<std::string> args;
    const char* first;
    const char* last;
    size_t days;
  } cases[] = {
      {{}, "1994-03-01", "1994-03-31", 31},
      {{kClosingDay}, "1994-02-20", "1994-03-19", 28},  // 21 February and 1 March in it
  };
  for (const auto& c : cases) {
    json doc = run_json(log, c.args);
    json page = check_bytes("html", run_html(log, c.args));
    const json& bars = chart(page, "day-fee")["bars"];
    ASSERT_EQ(bars.size(), c.days);
    EXPECT_EQ(bars.front()["title"].get<std::string>().substr(0, 10), c.first);
    EXPECT_EQ(bars.back()["title"].get<std::string>().substr(0, 10), c.last);
    // Each bar the JSON's day, 0 for a day without calls.
    for (const json& bar : bars) {
      std::string date = bar["title"].get<std::string>().substr(0, 10);
      uint64_t fee = 0;
      for (const json& day : doc["days"])
        if (day["date"] == date) fee = day["fee_yen"];
      EXPECT_EQ(bar["value"], fee) << date;
    }
  }
  json page = check_bytes("html", run_html(log));
  EXPECT_EQ(chart(page, "day-fee")["bars"][0]["title"], u8"1994-03-01 (火): 40 円");
}

// The shade number of a heat-map rect, from its class hN.
int shade_of(const json& rect) {
  std::string cls = rect["class"];
  size_t at = cls.find(" h") != std::string::npos ? cls.find(" h") + 2 : cls.find('h') + 1;
  return std::atoi(cls.c_str() + at);
}

TEST(HtmlExport, TheHeatMapsScaleRunsFromZeroInRoundSteps) {
  SKIP_WITHOUT_CHECKER("html");
  const struct {
    std::vector<long> fees;  // one a cell
    std::vector<uint64_t> key;
    std::vector<int> shades;
  } cases[] = {
      {{100, 250, 500, 1000}, {0, 200, 400, 600, 800, 1000}, {1, 2, 3, 5}},
      // Cells within 15 % of each other look alike: the colours say the money.
      {{1600000, 1940000}, {0, 500000, 1000000, 1500000, 2000000}, {5, 5}},
      {{300000, 1940000}, {0, 500000, 1000000, 1500000, 2000000}, {2, 5}},
  };
  for (const auto& c : cases) {
    std::string lines;
    for (size_t i = 0; i < c.fees.size(); ++i)
      lines += record(date(1994, 3, static_cast<int>(i) + 1), "10:00:00", 5, c.fees[i], "NET");
    json page = check_bytes("html", run_html(write_log(lines)));
    json heat = chart(page, "heat");
    EXPECT_EQ(values(heat["key"]), c.key) << c.fees.back();
    EXPECT_EQ(shade_of(heat["key"][0]), 0);
    EXPECT_EQ(shade_of(heat["key"].back()), 5);
    std::vector<int> shades;
    for (const json& cell : heat["cells"])
      if (cell["value"] != 0) shades.push_back(shade_of(cell));
    EXPECT_EQ(shades, c.shades) << c.fees.back();
  }
}

// Chromium on file://page at a window size with its own profile, and extra arguments.
RunResult run_chromium(const std::string& chromium, const std::string& dir, int width, int height,
                       const std::vector<std::string>& extra, const std::string& page) {
  std::vector<std::string> argv = {chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                   "--disable-background-networking", "--disable-component-update",
                                   "--disable-sync", "--hide-scrollbars",
                                   "--user-data-dir=" + dir + "/profile-" + std::to_string(width) +
                                       (extra.empty() ? "" : extra[0].substr(2, 4)),
                                   "--window-size=" + std::to_string(width) + "," + std::to_string(height)};
  argv.insert(argv.end(), extra.begin(), extra.end());
  // Chromium's sandbox refuses to run as root, as CI does; users are not root.
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  argv.push_back("file://" + page);
  RunOptions options;
  options.seconds = 90;  // a cold start under a loaded test run
  return run_program(argv, options);
}

TEST(HtmlExport, ABrowserDrawsALongLogWithoutSidewaysScrolling) {
  SKIP_WITHOUT_CHECKER("png");
  std::string chromium = find_on_path("chromium");
  if (chromium.empty()) GTEST_SKIP() << "chromium is not on PATH (scripts/install-deps --test installs it)";
  std::string dir = make_temp_dir();
  std::string html = run_html(long_log(), {kLongToday, kClosingDay});
  std::string page = dir + "/page.html";
  write_file(page, html);
  // Headless Chromium keeps its window at least 500 px wide, so the page
  // is laid out in a frame of each size, and a line of script writes the
  // frame's widths into the outer page once all is loaded.
  std::string quoted;
  for (char c : html) quoted += c == '&' ? std::string("&amp;") : c == '"' ? std::string("&quot;") : std::string(1, c);
  const struct {
    int width, height;
  } sizes[] = {{360, 640}, {1920, 1080}};
  for (const auto& size : sizes) {
    std::string w = std::to_string(size.width), h = std::to_string(size.height);
    std::string measured = dir + "/measured-" + w + ".html";
    write_file(measured, "<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"f\" style=\"border:0\" width=\"" + w +
                             "\" height=\"" + h + "\" srcdoc=\"" + quoted +
                             "\"></iframe><script>window.onload=function(){document.body.setAttribute('data-widths',"
                             "f.contentDocument.documentElement.scrollWidth+'/'+f.contentWindow.innerWidth)}</script>"
                             "</body></html>\n");
    RunResult dom = run_chromium(chromium, dir, 1920, 1080, {"--dump-dom"}, measured);
    ASSERT_EQ(dom.status, 0) << dom.err;
    size_t at = dom.out.find("data-widths=\"");
    ASSERT_NE(at, std::string::npos) << size.width << ": the script did not run";
    EXPECT_EQ(dom.out.substr(at, dom.out.find('"', at + 13) + 1 - at), "data-widths=\"" + w + "/" + w + "\"")
        << "scroll width / window width";
    std::string shot = dir + "/shot-" + std::to_string(size.width) + ".png";
    RunResult run = run_chromium(chromium, dir, size.width, size.height, {"--screenshot=" + shot}, page);
    ASSERT_EQ(run.status, 0) << run.err;
    json image = export_check("png", shot);
    EXPECT_EQ(image["width"], size.width);
    EXPECT_EQ(image["height"], size.height);
    EXPECT_GT(image["colours"].size(), 1u) << size.width;
  }
  // The browser's profiles take megabytes; the page and shots go with them.
  if (!HasFailure()) run_program({"/bin/rm", "-rf", dir});
}

TEST(HtmlExport, ThePagePrintsOnFewA4Pages) {
  std::string chromium = find_on_path("chromium");
  if (chromium.empty()) GTEST_SKIP() << "chromium is not on PATH (scripts/install-deps --test installs it)";
  std::string pdfinfo = find_on_path("pdfinfo");
  if (pdfinfo.empty()) GTEST_SKIP() << "pdfinfo is not on PATH (poppler-utils; scripts/install-deps --test installs it)";
  std::string dir = make_temp_dir();
  const struct {
    const char* name;
    std::string html;
    int most_pages;
  } cases[] = {
      {"sample", run_html(std::string(SAMPLE_DIR) + "/PELKO.TEL"), 2},
      {"240 months", run_html(long_log(), {kLongToday}), 8},
  };
  for (const auto& c : cases) {
    std::string page = dir + "/page.html", pdf = dir + "/page.pdf";
    write_file(page, c.html);
    RunResult print = run_chromium(chromium, dir, 1280, 800, {"--print-to-pdf=" + pdf, "--no-pdf-header-footer"}, page);
    ASSERT_EQ(print.status, 0) << print.err;
    RunResult info = run_program({pdfinfo, pdf});
    ASSERT_EQ(info.status, 0) << info.err;
    size_t at = info.out.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info.out;
    int pages = std::atoi(info.out.c_str() + at + 6);
    EXPECT_GE(pages, 1) << c.name;
    EXPECT_LE(pages, c.most_pages) << c.name;
    EXPECT_NE(info.out.find("(A4)"), std::string::npos) << c.name << ": " << info.out;
  }
  if (!HasFailure()) run_program({"/bin/rm", "-rf", dir});
}

// True when text is a month label of the month table, yyyy-mm.
bool is_month_label(const std::string& text) {
  return text.size() == 7 && text[4] == '-' &&
         text.find_first_not_of("0123456789", 0) == 4 && text.find_first_not_of("0123456789", 5) == std::string::npos;
}

// Printed, the 240 months of the month table stand in two columns on each
// page: every line holds the seven cells of a month in each column, no
// cell's text runs into the next, and each column has its own header.
TEST(HtmlExport, APrintedLongTableKeepsItsCellsInTheirColumns) {
  SKIP_WITHOUT_CHECKER("words");
  std::string chromium = find_on_path("chromium");
  if (chromium.empty()) GTEST_SKIP() << "chromium is not on PATH (scripts/install-deps --test installs it)";
  std::string pdftotext = find_on_path("pdftotext");
  if (pdftotext.empty()) GTEST_SKIP() << "pdftotext is not on PATH (poppler-utils; scripts/install-deps --test installs it)";
  std::string dir = make_temp_dir();
  std::string page = dir + "/page.html", pdf = dir + "/page.pdf", words = dir + "/words.html";
  write_file(page, run_html(long_log(), {kLongToday}));
  RunResult print = run_chromium(chromium, dir, 1280, 800, {"--print-to-pdf=" + pdf, "--no-pdf-header-footer"}, page);
  ASSERT_EQ(print.status, 0) << print.err;
  RunResult bbox = run_program({pdftotext, "-bbox", pdf, words});
  ASSERT_EQ(bbox.status, 0) << bbox.err;
  json pages = export_check("words", words);
  size_t two_column_lines = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    // The words of each line of text, left to right.
    std::map<long, std::vector<json>> lines;
    for (const json& word : pages[p]) lines[std::lround(word["y0"].get<double>() * 10)].push_back(word);
    std::vector<double> column_starts;
    double first_line_top = 0;
    for (auto& line : lines) {
      std::vector<json>& cells = line.second;
      std::sort(cells.begin(), cells.end(), [](const json& a, const json& b) { return a["x0"] < b["x0"]; });
      std::vector<double> labels;
      for (const json& cell : cells)
        if (is_month_label(cell["text"])) labels.push_back(cell["x0"]);
      if (labels.size() != 2) continue;
      ++two_column_lines;
      SCOPED_TRACE("page " + std::to_string(p + 1) + ", the line of " + cells[0]["text"].get<std::string>());
      EXPECT_EQ(cells.size(), 14u) << "seven cells a column";
      for (size_t i = 1; i < cells.size(); ++i)
        EXPECT_LE(cells[i - 1]["x1"].get<double>(), cells[i]["x0"].get<double>())
            << cells[i - 1]["text"] << " runs into " << cells[i]["text"];
      if (column_starts.empty()) {
        column_starts = labels;
        first_line_top = cells[0]["y0"];
      }
    }
    for (double start : column_starts) {
      bool header = false;
      for (const json& word : pages[p])
        header |= word["text"] == u8"月" && std::fabs(word["x0"].get<double>() - start) < 1 &&
                  word["y1"].get<double>() <= first_line_top;
      EXPECT_TRUE(header) << "page " << p + 1 << ": no header over the column at " << start;
    }
  }
  EXPECT_GE(two_column_lines, 100u) << "the month table is not in two columns";
  if (!HasFailure()) run_program({"/bin/rm", "-rf", dir});
}

}  // namespace
