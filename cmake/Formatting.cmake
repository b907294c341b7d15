# Holds the C++ sources to the house style in .clang-format.
#   cmake -DSOURCE=<project folder> -DCLANG_FORMAT=<program> -DMODE=check|apply -P Formatting.cmake
# check names each place the formatter would change and fails; apply rewrites the files.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE OR NOT CLANG_FORMAT OR NOT MODE MATCHES "^(check|apply)$")
  message(FATAL_ERROR "usage: cmake -DSOURCE=<folder> -DCLANG_FORMAT=<program> -DMODE=check|apply -P Formatting.cmake")
endif()

set(folders app bench catalogue console dialogs fuzz listing platform render run site snapshot tests window)
set(files "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found "${SOURCE}/${folder}/*.cpp" "${SOURCE}/${folder}/*.h")
  list(APPEND files ${found})
endforeach()
list(SORT files)

if(MODE STREQUAL "apply")
  execute_process(COMMAND ${CLANG_FORMAT} -i ${files} COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()

# One run over all files; clang-format names each place it would change.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} RESULT_VARIABLE result ERROR_VARIABLE places)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${places}These places do not follow .clang-format; make format mends them.")
endif()
