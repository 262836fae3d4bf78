# One precompiled header for every test program: GoogleTest, GoogleMock and the standard headers the
# tests include most. It is built once, with zelto_test_support, and reused by every test target, so
# they all need the same compile options as that target (the sanitizer flags are global, and the
# definitions the programs add, such as ZELTO_FIXTURES_DIR, appear in none of these headers).
#
# None of our own headers is in it: a test program sees only the libraries it links, and a header
# forced into every program would hide a missing link. The release preset turns the option off, so
# that build still compiles each test file with only the includes it writes.
#
# With ccache, a compile that uses a precompiled header is cached only with the sloppiness below and
# -fpch-preprocess (gcc), so the test targets call the launcher with them.
set(zelto_test_pch_headers
    <gtest/gtest.h>
    <gmock/gmock.h>
    <algorithm>
    <array>
    <cmath>
    <cstdint>
    <filesystem>
    <functional>
    <memory>
    <optional>
    <string>
    <string_view>
    <vector>)

function(zelto_test_pch_launcher target)
  if(NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    return()
  endif()
  set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
               env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# Gives `target` the shared header; the first target asked for it (zelto_test_support) builds it.
function(zelto_test_precompiled_headers target)
  if(NOT ZELTO_PRECOMPILE_TEST_HEADERS)
    return()
  endif()
  if(target STREQUAL "zelto_test_support")
    target_precompile_headers(${target} PRIVATE ${zelto_test_pch_headers})
  else()
    target_precompile_headers(${target} REUSE_FROM zelto_test_support)
  endif()
  zelto_test_pch_launcher(${target})
endfunction()
