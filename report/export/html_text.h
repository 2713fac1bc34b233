// Text for the HTML page: escaping and the ways its numbers are written.
#ifndef DAVO_REPORT_EXPORT_HTML_TEXT_H
#define DAVO_REPORT_EXPORT_HTML_TEXT_H

#include <cstdint>
#include <string>

// text with &, <, >, " and ' escaped and control characters replaced, for
// element content and attribute values alike.
std::string escaped(const std::string& text);

// A whole number with thousands separators.
std::string grouped(uint64_t value);

// A figure short enough for an axis: up to 9,999 as it is, then in
// 万 (10^4) and 億 (10^8) with at most one decimal ("2.5万", "1億").
std::string short_figure(uint64_t value);

// A length in tenths as a decimal ("12.5", "3").
std::string tenths_text(uint64_t tenths);

#endif
