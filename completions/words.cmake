# The words that the shell completions offer. One option a line:
#   davo_option(OPTION VALUES PROGRAMS "what it does")
# OPTION is typed as written, its argument joined to it; VALUES names the list
# below that completes that argument (- when it takes none, or a word such as
# date when there is nothing to offer); PROGRAMS is davo, or both when
# davomenu takes it too. No apostrophe in a description.
davo_option(-F                -          both "summary lines only, without the banner")
davo_option(-MF               -          davo "summary lines only, without the banner")
davo_option(-V                -          both "one debug line for each record read")
davo_option(-E                -          both "the log named by the settings file")
davo_option(-TODAY=           date       both "take this date (yyyy/mm/dd) as today")
davo_option(-M                reports    davo "the reports to print, in order")
davo_option(-H                hardware   both "the colour of the table rows")
davo_option(-D                day        both "accounting months close on this day")
davo_option("-["              -          both "cut BBS names at a space and [")
davo_option("-[c"             -          both "cut BBS names at a space and c")
davo_option(-L                lines      both "screen lines; x: each report on one screen")
davo_option(--plain           -          davo "UTF-8 text without pauses, for a file or a pager")
davo_option(--begin=          date       davo "only the records from this day (or month) on")
davo_option(--end=            date       davo "only the records up to this day (or month)")
davo_option(--log-encoding=   encodings  davo "the character set of the log")
davo_option(--json            -          davo "every table as one JSON document")
davo_option(--csv=            tables     davo "one table as CSV")
davo_option(--html            -          davo "one HTML page of tables and charts")
davo_option(-h                -          both "print the help and exit")
davo_option(--help            -          both "print the help and exit")
davo_option(--version         -          both "print the version and exit")

# The lists that complete an argument: davo_values(NAME WORD...).
davo_values(reports   BM BX BGM BGX T0 TGP TGR M X F)
davo_values(hardware  MSDOS DOS_V PC_98)
davo_values(tables    months bbs bbs-month recent hours days)
davo_values(encodings cp932 utf-8)
