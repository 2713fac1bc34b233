// The page's isolation of names from data: a bidirectional control in a
// name stays inside it.
#include "report/export/html_text.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "report/export/export_html.h"

namespace {

std::string page;
void keep(const std::string& bytes) { page += bytes; }

TEST(HtmlText, ANameIsEscapedInsideBdi) {
  EXPECT_EQ(isolated(u8"A\u202E<b>&z"), u8"<bdi>A\u202E&lt;b&gt;&amp;z</bdi>");
}

// LRI, RLI and FSI open an isolation and PDI closes one: the name's own
// stay balanced inside the outer pair, which nothing of the name can close.
TEST(HtmlText, PlainTextIsolationCannotBeClosedFromInside) {
  const std::pair<std::string, std::string> cases[] = {
      {u8"A\u202Ez", u8"\u2068A\u202Ez\u2069"},
      {"", u8"\u2068\u2069"},
      {u8"\u2069\u202Ez", u8"\u2068\uFFFD\u202Ez\u2069"},
      {u8"\u2067a\u2069\u2069", u8"\u2068\u2067a\u2069\uFFFD\u2069"},
      {u8"\u2066\u2068a", u8"\u2068\u2066\u2068a\u2069\u2069\u2069"},
      {u8"草の根\u2069", u8"\u2068草の根\uFFFD\u2069"},
      // Cut short or only alike: the bytes stay.
      {"\xe2\x81", u8"\u2068\xe2\x81\u2069"},
      {u8"\u2065\u206A\u2060", u8"\u2068\u2065\u206A\u2060\u2069"},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(isolated_text(name), text) << name;
}

// The log's file name is the one name on the page that can hold an
// override (a BBS name is CP932, which has none): the title and the
// heading keep it inside.
TEST(HtmlText, TheLogsFileNameWithAnOverrideStaysInside) {
  ExportTables tables;
  tables.log_name = u8"/logs/A\u202Ez.tel";
  page.clear();
  ExportOut out(keep);
  export_html(tables, &out);
  out.finish();
  EXPECT_NE(page.find(u8"<title>\u2068A\u202Ez.tel\u2069 の電話料金 ("), std::string::npos) << page;
  EXPECT_NE(page.find(u8"<h1><bdi>A\u202Ez.tel</bdi> の電話料金</h1>"), std::string::npos) << page;
}

}  // namespace
