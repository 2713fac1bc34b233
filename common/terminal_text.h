// The text rules that need no system: the bytes that data must never send
// to a terminal and what stands for them, the shape of a CP932 character,
// and well-formed UTF-8.
#ifndef DAVO_COMMON_TERMINAL_TEXT_H
#define DAVO_COMMON_TERMINAL_TEXT_H

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes 0x00-0x1F and 0x7F: what data may hold but must never send to a
// terminal, where they would act as commands.
inline bool is_control_byte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A byte that starts a CP932 two-byte character, two columns on a terminal.
inline bool is_cp932_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A byte that may follow a CP932 lead byte.
inline bool is_cp932_trail_byte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// What a control byte from data shows as in UTF-8 (on a UTF-8 terminal, in
// plain text, in the exports): U+FFFD, also what stands for a byte
// sequence that is no character.
extern const char kControlSubstitute[];
// What it shows as on a terminal of another character set (CP932).
constexpr char kControlSubstituteCp932[] = "?";

// Appends n bytes to out, each control byte as substitute.
void substitute_controls(const char* bytes, size_t n, const char* substitute, std::string* out);

// The C1 controls U+0080-U+009F, which a terminal acts on as on ESC.
inline bool is_c1_control(uint32_t code) { return code >= 0x80 && code <= 0x9F; }

// The bidirectional embeddings and overrides U+202A-U+202E, which reorder
// the text after them.
inline bool is_bidi_override(uint32_t code) { return code >= 0x202A && code <= 0x202E; }

// The bidirectional isolates U+2066-U+2069, which reorder the text after
// them unless closed: the page sets a name apart with them.
inline bool is_bidi_isolate(uint32_t code) { return code >= 0x2066 && code <= 0x2069; }

// The controls that data must never send to a terminal in UTF-8 either.
inline bool is_c1_or_bidi_control(uint32_t code) {
  return is_c1_control(code) || is_bidi_override(code) || is_bidi_isolate(code);
}

// The code point of the well-formed UTF-8 sequence of length bytes at p.
uint32_t utf8_code_point(const unsigned char* p, int length);

// The length of the well-formed UTF-8 sequence at p (n bytes left); 0 when
// it is not one; -1 when the bytes end in the middle of what would be one.
int utf8_sequence_length(const unsigned char* p, size_t n);

// True when the n bytes at text are well-formed UTF-8 (no overlong form,
// no surrogate, nothing above U+10FFFF); *any_high tells whether a byte was
// 0x80 or more. Unless whole (the bytes are all there is), a sequence cut
// short by their end counts as well-formed.
bool is_well_formed_utf8(const char* text, size_t n, bool whole, bool* any_high);

#endif
