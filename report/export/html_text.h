// Text for the HTML page: escaping and the ways its numbers are written.
#ifndef DAVO_REPORT_EXPORT_HTML_TEXT_H
#define DAVO_REPORT_EXPORT_HTML_TEXT_H

#include <cstdint>
#include <string>

// text with &, <, >, " and ' escaped and control characters replaced, for
// element content and attribute values alike.
std::string escaped(const std::string& text);

// A name from data (a BBS name, the log's file name) as element content:
// escaped, in <bdi>, so that a bidirectional control in it cannot reorder
// the text around it.
std::string isolated(const std::string& name);

// A name from data for plain text (the page's title, a chart's tooltips
// and labels), where no element can hold it: between U+2068 and U+2069,
// which isolate it as <bdi> does. A U+2069 of the name that closes nothing
// opened in it becomes U+FFFD, so it cannot end the isolation early, and
// an isolation it leaves open is closed. Not escaped.
std::string isolated_text(const std::string& name);

// A whole number with thousands separators.
std::string grouped(uint64_t value);

// A figure short enough for an axis: up to 9,999 as it is, then in
// 万 (10^4) and 億 (10^8) with at most one decimal ("2.5万", "1億").
std::string short_figure(uint64_t value);

// A length in tenths as a decimal ("12.5", "3").
std::string tenths_text(uint64_t tenths);

#endif
