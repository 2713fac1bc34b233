# The shell completions of davo and davomenu for bash, zsh and fish, written
# into the build from the one word list completions/words.cmake, and where
# each shell looks for them.

# Each entry is one quoted word, 'OPTION:VALUES:DESCRIPTION' (VALUES empty
# when the option takes nothing) or 'LIST:WORD:DESCRIPTION', that the three
# shells read alike: one list for bash and zsh, one for fish, which quotes
# differently and continues a line with a backslash.
foreach(list WORDS_DAVO WORDS_DAVOMENU VALUES)
  set(DAVO_COMPLETION_${list} "")
  set(DAVO_FISH_${list} "")
endforeach()

# Appends the entry of fields to the lists named.
function(davo_entry text)
  if(text MATCHES "[\n\\]")
    message(FATAL_ERROR "completions/words.cmake: no line end or backslash in ${text}")
  endif()
  string(REPLACE "'" "'\\''" posix "${text}")
  string(REPLACE "'" "\\'" fish "${text}")
  foreach(list IN LISTS ARGN)
    set(DAVO_COMPLETION_${list} "${DAVO_COMPLETION_${list}}  '${posix}'\n" PARENT_SCOPE)
    set(DAVO_FISH_${list} "${DAVO_FISH_${list}} \\\n  '${fish}'" PARENT_SCOPE)
  endforeach()
endfunction()

macro(davo_option option values programs description)
  if("${option}" MATCHES ":" OR "${values}" MATCHES ":")
    message(FATAL_ERROR "completions/words.cmake: no : in an option or a list name: ${option}")
  endif()
  if("${programs}" STREQUAL "both")
    set(davo_lists WORDS_DAVO WORDS_DAVOMENU)
  elseif("${programs}" STREQUAL "davo")
    set(davo_lists WORDS_DAVO)
  else()
    message(FATAL_ERROR "completions/words.cmake: ${option}: programs is davo or both, not ${programs}")
  endif()
  if("${values}" STREQUAL "-")
    davo_entry("${option}::${description}" ${davo_lists})
  else()
    davo_entry("${option}:${values}:${description}" ${davo_lists})
  endif()
endmacro()

macro(davo_value list word description)
  if("${list}" MATCHES ":" OR "${word}" MATCHES ":")
    message(FATAL_ERROR "completions/words.cmake: no : in a list name or a value: ${list} ${word}")
  endif()
  davo_entry("${list}:${word}:${description}" VALUES)
endmacro()

include(${PROJECT_SOURCE_DIR}/completions/words.cmake)
set(DAVO_COMPLETIONS_BUILD_DIR ${PROJECT_BINARY_DIR}/completions)
configure_file(completions/davo.bash.in ${DAVO_COMPLETIONS_BUILD_DIR}/davo.bash @ONLY)
configure_file(completions/davo.zsh.in ${DAVO_COMPLETIONS_BUILD_DIR}/_davo @ONLY)
configure_file(completions/davo.fish.in ${DAVO_COMPLETIONS_BUILD_DIR}/davo.fish @ONLY)

# bash-completion names its directory in its pkg-config file; under the
# install prefix, as it sits under its own prefix.
set(davo_bash_dir ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(davo_bash_completions bash-completion completionsdir)
  pkg_get_variable(davo_bash_prefix bash-completion prefix)
  if(davo_bash_completions AND davo_bash_prefix)
    string(FIND "${davo_bash_completions}" "${davo_bash_prefix}/" davo_at)
    if(davo_at EQUAL 0)
      string(LENGTH "${davo_bash_prefix}/" davo_at)
      string(SUBSTRING "${davo_bash_completions}" ${davo_at} -1 davo_bash_dir)
    endif()
  endif()
endif()
set(DAVO_BASH_COMPLETION_DIR ${davo_bash_dir} CACHE STRING
    "Where bash-completion loads completions from, under the install prefix")
set(DAVO_ZSH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/zsh/site-functions CACHE STRING
    "Where zsh finds completion functions, under the install prefix")
set(DAVO_FISH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d CACHE STRING
    "Where fish finds completions, under the install prefix")

# bash-completion and fish load a command's completion from a file named
# after it, so each program gets its own copy.
foreach(program davo davomenu)
  install(FILES ${DAVO_COMPLETIONS_BUILD_DIR}/davo.bash
          DESTINATION ${DAVO_BASH_COMPLETION_DIR} RENAME ${program})
  install(FILES ${DAVO_COMPLETIONS_BUILD_DIR}/davo.fish
          DESTINATION ${DAVO_FISH_COMPLETION_DIR} RENAME ${program}.fish)
endforeach()
install(FILES ${DAVO_COMPLETIONS_BUILD_DIR}/_davo DESTINATION ${DAVO_ZSH_COMPLETION_DIR})
