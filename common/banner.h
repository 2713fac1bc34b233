// The banner both programs open with, and the shared no-data message.
#ifndef DAVO_COMMON_BANNER_H
#define DAVO_COMMON_BANNER_H

// The version that the banner's first line shows.
extern const char kBannerVersion[];

// Five banner lines and an empty line.
void show_banner();

// The no-data message and CR LF; returns 0.
int show_no_data();

#endif
