/*
 * Rounds unsigned quotients to the nearest or up; the divisor must not be 0.
 */
#include "common/quotients.h"

uint32_t rounded_quotient(uint32_t dividend, uint32_t divisor) { return (dividend + divisor / 2) / divisor; }

uint64_t wide_rounded_quotient(uint64_t dividend, uint64_t divisor) { return (dividend + divisor / 2) / divisor; }

uint32_t pieces_for(uint32_t value, uint32_t limit) {
  uint32_t q = value / limit;
  // The product is at most value, so it cannot wrap: 5 and 2 give q = 2, 4 < 5, so 3.
  return q * limit < value ? q + 1 : q;
}
