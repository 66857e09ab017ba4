# Shared compile settings for every target of the project.
function(tovanel_target_defaults target)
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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # SDL drivers for headless runs come from test.sh and from the TestHost itself:
  # gtest_discover_tests splits a list-valued ENVIRONMENT property.
endfunction()
