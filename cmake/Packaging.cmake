# The Debian package built from an installed build: `cpack -G DEB` in the
# build directory writes davo_<version>_<arch>.deb with both programs, their
# manual pages, the shell completions, the copyright and a description.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME davo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "davo maintainers <maintainers@users.noreply.c-seed-37810435.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "telephone-charge statistics from a dial-up call log")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs without their debugging symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description under the summary; cpack indents each line and
# writes an empty one as Debian's " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "davo reads the call log that a dial-up terminal program writes, one line a
connection to a bulletin-board system (BBS), and prints what the calls
cost: per-BBS tables and bar graphs for this month and the whole log, a
month table with graphs of charges and connect time, a month-end forecast,
the last ten calls and one summary line per month, which reads back as a
log. It exports the same tables as JSON, CSV or one HTML page.

davomenu is a key-driven menu that sets the options of davo and runs it.")
# dpkg-shlibdeps (dpkg-dev) reads the libraries the programs link; without
# it the package names the ones a GCC build of them needs.
find_program(DAVO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DAVO_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
endif()
# bash loads the completion the package installs only through bash-completion.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
# Debian's own places, set in the staging folder before it is packed: zsh
# reads a package's functions from vendor-completions, and manual pages are
# compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianStaging.cmake)

install(FILES cmake/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
