// The days whose records a run keeps (--begin, --end), both ends included.
#ifndef DAVO_REPORT_READ_RECORD_PERIOD_H
#define DAVO_REPORT_READ_RECORD_PERIOD_H

#include <string>

#include "common/calendar.h"
#include "report/read/call_record.h"

struct RecordPeriod {
  DosDate begin = 0;       // the first day kept
  DosDate end = 0xFFFF;    // the last day kept
  bool begin_given = false;  // --begin was given
  bool end_given = false;    // --end was given

  // True when no end was given: every record is kept.
  bool all() const { return !begin_given && !end_given; }
  // True when record lies in the period: an ordinary record by its day, a
  // summary line, which stands for its whole month, by that month.
  bool keeps(const CallRecord& record) const {
    if (record.sum == 0) return record.day >= begin && record.day <= end;
    DosDate month = record.day & kMonthBits;
    return month >= (begin & kMonthBits) && month <= (end & kMonthBits);
  }

 private:
  static const DosDate kMonthBits = 0xFFE0;
};

// Reads the date of --begin (as_end false) or --end: yyyy/mm/dd,
// yyyy-mm-dd, or yyyy/mm and yyyy-mm for a whole month, which begins on
// its first day and ends on its last. False with the reason in why when
// the text is none of these or names no day from 1980 to 2107.
bool read_period_date(const std::string& text, bool as_end, DosDate* date, std::string* why);

#endif
