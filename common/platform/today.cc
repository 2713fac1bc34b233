#include "common/platform/today.h"

#include <ctime>

namespace {

// The test seam's date, null while today comes from the clock.
const LocalDate* scripted_date = nullptr;

}  // namespace

void date_script(const LocalDate* date) { scripted_date = date; }

LocalDate local_today() {
  if (scripted_date != nullptr) return *scripted_date;
  std::time_t now = std::time(nullptr);
  struct tm parts;
  localtime_r(&now, &parts);
  return LocalDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_wday};
}
