# The shell completions of davo and davomenu for bash, zsh and fish, written
# into the build from the one word list completions/words.cmake, and where
# each shell looks for them.

set(davo_words_davo "")
set(davo_words_davomenu "")
set(davo_values "")

# Each entry is one quoted word that all three shells read alike:
# 'OPTION:VALUES:DESCRIPTION', VALUES empty when the option takes nothing.
macro(davo_option option values programs description)
  if("${description}" MATCHES "'" OR "${option}" MATCHES "[':]")
    message(FATAL_ERROR "completions/words.cmake: no ' or : in ${option}: ${description}")
  endif()
  set(davo_entry "${values}")
  if(davo_entry STREQUAL "-")
    set(davo_entry "")
  endif()
  set(davo_entry "  '${option}:${davo_entry}:${description}'\n")
  string(APPEND davo_words_davo "${davo_entry}")
  if("${programs}" STREQUAL "both")
    string(APPEND davo_words_davomenu "${davo_entry}")
  elseif(NOT "${programs}" STREQUAL "davo")
    message(FATAL_ERROR "completions/words.cmake: ${option}: programs is davo or both, not ${programs}")
  endif()
endmacro()

# 'NAME:WORD WORD ...'
macro(davo_values name)
  string(REPLACE ";" " " davo_entry "${ARGN}")
  string(APPEND davo_values "  '${name}:${davo_entry}'\n")
endmacro()

include(${PROJECT_SOURCE_DIR}/completions/words.cmake)
set(DAVO_COMPLETION_WORDS_DAVO "${davo_words_davo}")
set(DAVO_COMPLETION_WORDS_DAVOMENU "${davo_words_davomenu}")
set(DAVO_COMPLETION_VALUES "${davo_values}")
# fish continues a command on the next line after a backslash.
foreach(list WORDS_DAVO WORDS_DAVOMENU VALUES)
  string(REPLACE "'\n  '" "' \\\n  '" DAVO_FISH_${list} "${DAVO_COMPLETION_${list}}")
endforeach()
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
