#include "common/shown_text.h"

#include "common/terminal_text.h"

ShownText::ShownText(Charset terminal)
    : terminal_(terminal),
      replacement_(terminal == Charset::kUtf8 ? kControlSubstitute : kControlSubstituteCp932),
      to_utf8_(Charset::kUtf8, Charset::kCp932),
      stream_to_terminal_(terminal, Charset::kCp932),
      names_to_terminal_(terminal, Charset::kUtf8) {}

bool ShownText::put_char(const unsigned char* cp932, size_t n, std::string* out) {
  const char* bytes = reinterpret_cast<const char*>(cp932);
  if (terminal_ == Charset::kUtf8) return to_utf8_.convert_char(bytes, n, out);
  utf8_.clear();
  if (!to_utf8_.convert_char(bytes, n, &utf8_)) return false;
  if (terminal_ == Charset::kCp932) {
    out->append(bytes, n);
  } else if (!stream_to_terminal_.convert_char(bytes, n, out)) {
    out->append(replacement_);  // a character that the set lacks
  }
  return true;
}

void ShownText::put_utf8(const char* text, size_t n, bool own, std::string* out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  for (size_t i = 0; i < n;) {
    int length = utf8_sequence_length(p + i, n - i);
    if (length <= 0) {
      out->append(replacement_);  // a byte of no character
      ++i;
      continue;
    }
    if (length == 1) {
      if (!own && is_control_byte(p[i]))
        out->append(replacement_);
      else
        out->push_back(text[i]);
    } else if (uint32_t code = utf8_code_point(p + i, length);
               own ? is_c1_control(code) || is_bidi_override(code) : is_c1_or_bidi_control(code)) {
      out->append(replacement_);
    } else if (terminal_ == Charset::kUtf8) {
      out->append(text + i, static_cast<size_t>(length));
    } else if (!names_to_terminal_.convert_char(text + i, static_cast<size_t>(length), out)) {
      out->append(replacement_);  // a character that the set lacks
    }
    i += static_cast<size_t>(length);
  }
}

void ShownText::convert(const char* bytes, size_t n, Piece piece, std::string* out) {
  if (piece == Piece::kUtf8) return put_utf8(bytes, n, true, out);
  if (piece == Piece::kName) {
    finish(out);  // a name starts a character of its own
    bool any_high;
    if (is_well_formed_utf8(bytes, n, true, &any_high)) return put_utf8(bytes, n, false, out);
    convert(bytes, n, Piece::kData, out);
    return finish(out);
  }
  bool from_data = piece == Piece::kData;
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (pending_lead_ >= 0) {
      unsigned char pair[2] = {static_cast<unsigned char>(pending_lead_), c};
      pending_lead_ = -1;
      if (is_cp932_trail_byte(c) && put_char(pair, 2, out)) continue;
      // As the Shift_JIS decoder of the Encoding Standard: the lead byte is
      // one replacement, and an ASCII byte after it stays itself (so a cut
      // name cannot swallow the '|' after it); any other byte goes with it.
      out->append(replacement_);
      if (c >= 0x80) continue;
    }
    if (from_data && is_control_byte(c)) {
      out->append(replacement_);
    } else if (c < 0x80) {
      out->push_back(static_cast<char>(c));
    } else if (is_cp932_lead_byte(c)) {
      pending_lead_ = c;
    } else if (!put_char(&c, 1, out)) {
      out->append(replacement_);
    }
  }
}

void ShownText::finish(std::string* out) {
  if (pending_lead_ >= 0) out->append(replacement_);
  pending_lead_ = -1;
}

PlainText::PlainText() : utf8_(Charset::kUtf8) {}

void PlainText::convert(const char* bytes, size_t n, Piece piece, std::string* out) {
  const size_t from = out->size();
  if (piece != Piece::kOwn) {
    utf8_.convert(bytes, n, piece, out);
    hold_spaces(out, from);
    return;
  }
  const char kEsc = '\033';
  kept_.clear();
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (escape_state_ == 1) {
      escape_state_ = c == '[' ? 2 : 0;  // any other byte is a two-byte sequence's last
    } else if (escape_state_ == 2) {
      if (c >= 0x40 && c <= 0x7E) escape_state_ = 0;  // the final byte
    } else if (c == kEsc) {
      escape_state_ = 1;
    } else if (c != '\r') {
      kept_.push_back(static_cast<char>(c));
    }
  }
  utf8_.convert(kept_.data(), kept_.size(), Piece::kOwn, out);
  hold_spaces(out, from);
}

void PlainText::finish(std::string* out) {
  const size_t from = out->size();
  utf8_.finish(out);
  hold_spaces(out, from);
  held_spaces_ = 0;
}

void PlainText::hold_spaces(std::string* out, size_t from) {
  // The templates pad their lines to the column of a terminal's screen;
  // in a file the padding is only noise at every line end.
  if (out->find(' ', from) == std::string::npos && held_spaces_ == 0) return;
  appended_.assign(*out, from, std::string::npos);
  out->resize(from);
  for (char c : appended_) {
    if (c == ' ') {
      ++held_spaces_;
      continue;
    }
    if (c != '\n') out->append(held_spaces_, ' ');
    held_spaces_ = 0;
    out->push_back(c);
  }
}
