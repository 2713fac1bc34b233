#include "report/settings_file.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/platform/files.h"

namespace {

const char kSettingsFile[] = "PELKO5A.DAT";
const char kSettingsVariable[] = "PELKO";
const long kFirstPieceOffset = 468;
const long kSecondPieceOffset = 1150;

// Appends the length-prefixed piece at offset to path; a piece that the
// file ends before or inside counts as missing and adds nothing.
void append_piece(const char* file, long offset, std::string* path) {
  unsigned char length = 0;
  if (read_file_at(file, offset, reinterpret_cast<char*>(&length), 1) != 1) return;
  char piece[255];
  if (read_file_at(file, offset + 1, piece, length) != length) return;
  path->append(piece, length);
}

}  // namespace

const char* locate_log_file(const char* fallback, std::vector<SearchPiece>* search_line) {
  // The line names the file and the path it gave: names among the
  // program's words, each to be written as what it is.
  auto say = [search_line](const std::string& text, bool is_name) {
    search_line->push_back(SearchPiece{text, is_name});
  };
  const char* settings = kSettingsFile;
  say(std::string("\n環境変数をさがせ ") + settings + " => ", false);
  if (const char* value = std::getenv(kSettingsVariable)) settings = value;
  say(" ", false);
  say(settings, true);
  say(" => ", false);

  std::string path;
  // A directory opens but cannot be read as a settings file.
  if (!file_readable(settings)) {
    path = fallback;
  } else {
    append_piece(settings, kFirstPieceOffset, &path);
    append_piece(settings, kSecondPieceOffset, &path);
  }
  // Kept for the rest of the run, whichever exit ends it.
  static std::string& kept = *new std::string;
  kept.assign(path.c_str());  // a NUL inside a piece ends the path, as it would end the text
  say(" ", false);
  say(kept, true);
  say("\n", false);
  return kept.c_str();
}
