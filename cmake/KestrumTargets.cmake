# The project's own code builds without warnings; packagers' compilers and
# flags may find new ones, so only KESTRUM_WERROR makes them errors.
function(kestrum_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                         $<$<BOOL:${KESTRUM_WERROR}>:-Werror>)
  # GCC 12 at -O3 warns of overlapping copies inside std::string's own code
  # wherever "text" + std::string is inlined (GCC bug 105329); none are real.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# A library or program of the product: warnings on, and its includes held to
# the libraries it links by the layering check.
function(kestrum_layer target)
  kestrum_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY KESTRUM_LAYERS ${target})
endfunction()

# The floors of the house, from the ground up: "1 a b 2 c" puts a and b on
# floor 1 and c on floor 2. A library or program may link only those on lower
# floors, so the layers' includes all run downwards.
function(kestrum_floors)
  foreach(item IN LISTS ARGN)
    if(item MATCHES "^[0-9]+$")
      set(floor ${item})
    else()
      set_property(GLOBAL PROPERTY KESTRUM_FLOOR_${item} ${floor})
    endif()
  endforeach()
endfunction()

# Writes what the layering check needs, one line each: "<target> floor <n>",
# "<target> file <path>" for every file of each target given to kestrum_layer
# (paths absolute), and "<target> links <library>" for every library it links
# directly.
function(kestrum_write_layer_manifest file)
  get_property(targets GLOBAL PROPERTY KESTRUM_LAYERS)
  set(text "")
  foreach(target IN LISTS targets)
    get_property(floor GLOBAL PROPERTY KESTRUM_FLOOR_${target})
    if(NOT floor)
      message(FATAL_ERROR "${target} has no floor: add it to kestrum_floors in the top CMakeLists.txt")
    endif()
    string(APPEND text "${target} floor ${floor}\n")
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE path)
      string(APPEND text "${target} file ${path}\n")
    endforeach()
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    foreach(link IN LISTS links)
      string(APPEND text "${target} links ${link}\n")
    endforeach()
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
