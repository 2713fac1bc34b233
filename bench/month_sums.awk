# The yardstick: the month sums of a call log, as davo -F computes them,
# for logs as bench/generate_log writes them (no NUL, no 0x1A, no closing
# day). Run with LC_ALL=C and -v unit=" 回" in Shift-JIS.
# Prints one line a month, newest first: year/month count minutes fee.
{
  gsub(/\r/, "")
  n = length($0)
  # A text-mode read of 90 bytes hands a long line out in pieces of 89.
  for (p = 1; p <= n; p += 89) take(substr($0, p, 89))
}

function take(s,    layout, year, month, key, minutes, yen, count) {
  if (length(s) <= 50) return
  if (s !~ /^...[0-9][^0-9].[0-9][^0-9].[0-9] [0-9 ]/) return
  layout = substr(s, 12, 1) == " " ? 1 : 2
  year = substr(s, 1, 4) + 0
  month = substr(s, 6) + 0
  key = year * 100 + month
  count = 1
  if (layout == 1) {
    minutes = hms(substr(s, 24))
    yen = substr(s, 34) + 0
    if (length(s) >= 58 && substr(s, 45, 14) == "[0000-00-0000]") {
      if (substr(s, 18, 3) == unit) count = substr(s, 13) + 0
      if (count == 0) count = 1
    }
  } else {
    minutes = hms(substr(s, 21))
    yen = substr(s, 30) + 0
  }
  fee[key] += int((yen + 5) / 10)
  time[key] += minutes
  calls[key] += count
}

# hh:mm:ss as minutes, seconds rounded half up.
function hms(t) {
  return substr(t, 1) * 60 + substr(t, 4) + int((substr(t, 7) + 30) / 60)
}

END {
  n = 0
  for (key in fee) keys[++n] = key
  # Newest first, as davo prints its months (an insertion sort: a log has
  # a few hundred months).
  for (i = 2; i <= n; i++) {
    k = keys[i]
    for (j = i - 1; j >= 1 && keys[j] < k; j--) keys[j + 1] = keys[j]
    keys[j + 1] = k
  }
  for (i = 1; i <= n; i++) {
    k = keys[i]
    printf "%04d/%02d %d %d %d\n", int(k / 100), k % 100, calls[k], time[k], fee[k]
  }
}
