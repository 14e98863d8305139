# cmake -DSOURCE_DIR=<tree> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
# Fails when a tracked C++ file differs from what the checked-in .clang-format makes of it.
execute_process(COMMAND git ls-files -- "*.cpp" "*.h"
  WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE _files RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "format check: git cannot list the files of ${SOURCE_DIR}")
endif()
string(STRIP "${_files}" _files)
string(REPLACE "\n" ";" _files "${_files}")
# Files written by tools (moc, uic, rcc) are never tracked; a tracked copy of one would be left
# as its tool wrote it.
list(FILTER _files EXCLUDE REGEX "(^|/)(moc_|ui_|qrc_)[^/]*$")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${_files}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "format check: the files above differ from .clang-format (clang-format -i them)")
endif()
list(LENGTH _files _count)
message(STATUS "format check: ${_count} files as .clang-format makes them")
