// Rounded integer quotients: the one way the reports divide.
#ifndef DAVO_COMMON_QUOTIENTS_H
#define DAVO_COMMON_QUOTIENTS_H

#include <cstdint>

// dividend / divisor rounded half up in 32 bits, as every ratio and
// average of the tables is: half the divisor is added before dividing.
uint32_t rounded_quotient(uint32_t dividend, uint32_t divisor);

// The same without a 32-bit sum that could wrap, for bars and forecasts
// whose dividends reach the top of 32 bits.
uint64_t wide_rounded_quotient(uint64_t dividend, uint64_t divisor);

// value / limit rounded up: how many pieces of at most limit make value,
// or the smallest unit at which limit cells reach value. Never wraps.
uint32_t pieces_for(uint32_t value, uint32_t limit);

#endif
