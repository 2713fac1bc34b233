#include "common/hardware.h"

#include <cstring>

namespace {

const HardwareKind kHardwareKinds[] = {
    {"MSDOS", {0, 0, 0, 0}},
    {"DOS_V", {45, 2, 44, 35}},
    {"PC_98", {42, 4, 32, 31}},
};
const int kKindCount = sizeof kHardwareKinds / sizeof kHardwareKinds[0];

}  // namespace

const HardwareKind* hardware_row(int kind) {
  return kind >= 0 && kind < kKindCount ? &kHardwareKinds[kind] : nullptr;
}

int hardware_index_of(const char* text) {
  // The null row after the last kind ends the scan.
  for (int kind = 0; const HardwareKind* row = hardware_row(kind); ++kind)
    if (std::strcmp(text, row->name) == 0) return kind;
  return 0;
}

std::string hardware_name_list() {
  std::string names;
  for (int kind = 0; const HardwareKind* row = hardware_row(kind); ++kind) names += (kind == 0 ? "" : ", ") + std::string(row->name);
  return names;
}
