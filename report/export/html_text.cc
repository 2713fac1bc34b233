#include "report/export/html_text.h"

#include "common/terminal_text.h"

std::string escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        // Control characters are not allowed in the page; a tab is.
        if (is_control_byte(c) && c != '\t')
          out += kControlSubstitute;
        else
          out += static_cast<char>(c);
    }
  }
  return out;
}

std::string isolated(const std::string& name) { return "<bdi>" + escaped(name) + "</bdi>"; }

std::string isolated_text(const std::string& name) {
  static const char kFirstStrongIsolate[] = u8"\u2068";
  static const char kPopIsolate[] = u8"\u2069";
  // U+2066, U+2067 and U+2068 open an isolation, U+2069 closes the latest:
  // E2 81 A6 to E2 81 A9 in UTF-8.
  std::string out = kFirstStrongIsolate;
  size_t open = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char last = i + 2 < name.size() ? static_cast<unsigned char>(name[i + 2]) : 0;
    if (name.compare(i, 2, kPopIsolate, 2) != 0 || last < 0xA6 || last > 0xA9) {
      out += name[i];
    } else if (last != 0xA9) {
      ++open;
      out.append(name, i, 3);
      i += 2;
    } else {
      out += open == 0 ? kControlSubstitute : kPopIsolate;
      if (open > 0) --open;
      i += 2;
    }
  }
  // Closes what the name left open, then its own isolation: an override
  // inside ends there too.
  for (; open > 0; --open) out += kPopIsolate;
  return out + kPopIsolate;
}

// A comma goes in wherever a multiple of three digits remains: 1234567 gives 1,234,567.
std::string grouped(uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string tenths_text(uint64_t tenths) {
  std::string whole = std::to_string(tenths / 10);
  return tenths % 10 == 0 ? whole : whole + "." + std::to_string(tenths % 10);
}

std::string short_figure(uint64_t value) {
  if (value < 10000) return grouped(value);
  bool oku = value >= 100000000;
  uint64_t unit = oku ? 100000000 : 10000;
  // Tenths of the unit, rounded half up.
  uint64_t tenths = (value * 10 + unit / 2) / unit;
  // 1,234,567 gives 1235 tenths, cut to 1230, and so 123万.
  if (tenths >= 1000) tenths = tenths / 10 * 10;  // three digits need no decimal
  return grouped(tenths / 10) + (tenths % 10 == 0 ? "" : "." + std::to_string(tenths % 10)) + (oku ? u8"億" : u8"万");
}
