# A subsystem is a folder; its library takes every source file below it, so adding a
# component never means editing a build file.
function(peaks_library name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    set(_srcs "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_definitions(${name} PUBLIC PEAKS_ASSETS_DIR="${PEAKS_ASSETS_DIR}")
endfunction()

# One test program per folder under tests/.
function(peaks_test_folder name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE peaks_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" DISCOVERY_TIMEOUT 60)
endfunction()

# Precompiled headers: the standard, JSON and test headers that nearly every file includes,
# parsed once per tree. Every library and program reuses one of two prebuilt headers (the
# test programs' adds GoogleTest), so the flags of a tree must match: they do, they are set
# for the whole tree.
set(PEAKS_PCH_HEADERS
  <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <set> <sstream> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp>)

function(peaks_add_pch_holders)
  add_library(peaks_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  target_link_libraries(peaks_pch PRIVATE nlohmann_json::nlohmann_json)
  target_precompile_headers(peaks_pch PRIVATE ${PEAKS_PCH_HEADERS})
  add_library(peaks_pch_tests OBJECT "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  target_link_libraries(peaks_pch_tests PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  target_precompile_headers(peaks_pch_tests PRIVATE ${PEAKS_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# Gives every library and program below `dir` a precompiled header: test code (tests/ and the
# test support library) the one with GoogleTest.
function(peaks_use_pch dir)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS _targets)
    get_target_property(_type ${t} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR t MATCHES "^peaks_pch")
      continue()
    endif()
    # GCC 12 reports its own std::string code inlined from a precompiled header as reading or
    # writing out of bounds (`std::string(MACRO) + "..."`): false alarms its system-header
    # filter hides without the header. The sanitizer run checks bounds for real.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${t} PRIVATE -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow
                                          -Wno-restrict)
    endif()
    if(t MATCHES "^test_|^peaks_test_support$")
      target_precompile_headers(${t} REUSE_FROM peaks_pch_tests)
    else()
      target_precompile_headers(${t} REUSE_FROM peaks_pch)
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS _subdirs)
    peaks_use_pch("${sub}")
  endforeach()
endfunction()
