# Run by cpack on the staging folder of the Debian package (see
# Packaging.cmake), once the install rules have filled it.
set(share "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share")
if(NOT EXISTS "${share}/zsh/site-functions/_davo")
  message(FATAL_ERROR "no ${share}/zsh/site-functions/_davo to move")
endif()
file(MAKE_DIRECTORY "${share}/zsh/vendor-completions")
file(RENAME "${share}/zsh/site-functions/_davo" "${share}/zsh/vendor-completions/_davo")
file(REMOVE_RECURSE "${share}/zsh/site-functions")
file(GLOB pages "${share}/man/man1/*.1")
foreach(page IN LISTS pages)
  # -n: no name or time in the header, so the same page packs the same bytes.
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${page} failed")
  endif()
endforeach()
