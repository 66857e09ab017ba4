# Unity builds compile a target's sources in batches, so the common headers are parsed once
# per batch instead of once per file: a fresh build takes far less time. Off, every file
# compiles on its own (quicker rebuilds after touching one file).
option(TOVANEL_UNITY "Compile each target's sources in batches (unity build)" ON)
set(TOVANEL_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")

# Precompiled headers (clang): the standard headers, nlohmann/json and the engine's core
# headers that nearly every source includes are parsed once per target, not once per batch.
option(TOVANEL_PCH "Precompile the headers nearly every source includes (clang only)" ON)
set(TOVANEL_USE_PCH OFF)
if(TOVANEL_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TOVANEL_USE_PCH ON)
endif()
set(TOVANEL_PCH_COMMON
  <algorithm> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <string>
  <string_view> <vector> <nlohmann/json.hpp>
  [["engine/core/Behaviour.h"]] [["engine/core/Engine.h"]] [["engine/core/GameObject.h"]]
  [["engine/core/Log.h"]] [["engine/core/Math.h"]] [["engine/core/Ref.h"]] [["engine/core/Scene.h"]])

# Shared compile settings for every target of the project.
function(tovanel_target_defaults target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${TOVANEL_UNITY} UNITY_BUILD_BATCH_SIZE ${TOVANEL_UNITY_BATCH})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TOVANEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O3 reports impossible overlaps inside std::string's own code (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

if(TOVANEL_SANITIZE OR TOVANEL_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Coverage for libFuzzer in every library the fuzz targets link; the targets add the fuzzer itself.
if(TOVANEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# tovanel_module(NAME DEPS ...): a static library from every .cpp in the folder.
function(tovanel_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  tovanel_target_defaults(${name})
endfunction()

# tovanel_test(NAME [HOST] SOURCES... DEPS ...): one GoogleTest binary registered with ctest.
# HOST links the TestHost (and with it the whole game); module tests leave it out.
function(tovanel_test name)
  cmake_parse_arguments(T "HOST" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  if(T_HOST)
    target_link_libraries(${name} PRIVATE tovanel_testhost)
  endif()
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  tovanel_target_defaults(${name})
  # Every test binary shares the TestHost's precompiled headers (gtest and the common ones),
  # which needs the same language options everywhere: some libraries' flags bring -pthread.
  target_compile_options(${name} PRIVATE -pthread)
  if(TOVANEL_USE_PCH)
    target_precompile_headers(${name} REUSE_FROM tovanel_testhost)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # SDL drivers for headless runs come from test.sh and from the TestHost itself:
  # gtest_discover_tests splits a list-valued ENVIRONMENT property.
endfunction()

# tovanel_unity_skip(FILES...): sources compiled on their own in a unity build, because
# their file-local names clash with a neighbour's (relative to the calling folder).
function(tovanel_unity_skip)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# tovanel_slow_tests(SECONDS NAME...): tests of this folder's GoogleTest binaries that take far
# longer than the rest, about SECONDS each under the sanitizers. ctest starts the tests with the
# highest COST first; without a cost file from an earlier run (a fresh clone, CI) it would start
# them in file order, and a long one starting last would leave the other cores idle while it
# runs. Call it after tovanel_test: the costs are set once the discovered tests exist (a name
# that no longer exists is ignored).
function(tovanel_slow_tests seconds)
  string(MD5 key "${ARGN}")
  set(file ${CMAKE_CURRENT_BINARY_DIR}/slow_tests_${key}.cmake)
  set(text "")
  foreach(t ${ARGN})
    string(APPEND text "set_tests_properties([=[${t}]=] PROPERTIES COST ${seconds})\n")
  endforeach()
  file(WRITE ${file} "${text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
