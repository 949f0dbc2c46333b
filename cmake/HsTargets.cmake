# Shared compile settings and small helpers for declaring the project's targets.

add_library(hs_options INTERFACE)
target_include_directories(hs_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(hs_options INTERFACE -Wall -Wextra -Wpedantic)
if(HS_WERROR)
  target_compile_options(hs_options INTERFACE -Werror)
endif()
if(HS_SANITIZE)
  target_compile_options(hs_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                              -fno-omit-frame-pointer)
  target_link_options(hs_options INTERFACE -fsanitize=address,undefined)
endif()

# hs_library(name SOURCES ... [DEPS ...]): a static library of ours.
function(hs_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC hs_options ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# hs_test(name SOURCES ... [DEPS ...]): a GoogleTest executable registered with CTest.
function(hs_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hs_options ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "HS_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# hs_bench(name SOURCES ... [DEPS ...]): a Google Benchmark executable.
function(hs_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE hs_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Fuzz builds instrument every library for coverage; the fuzz targets add the fuzzer main.
# Every sanitizer report aborts, so undefined behaviour is a finding like a crash, not a line
# the fuzzer prints and carries on past.
if(HS_BUILD_FUZZ)
  target_compile_options(hs_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                              -fno-sanitize-recover=all -fno-omit-frame-pointer
      -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/sanitizer-ignore.txt)
  target_link_options(hs_options INTERFACE -fsanitize=address,undefined)
endif()
