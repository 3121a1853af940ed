# A target is all the sources below its folders. Its options:
#   FOLDER  the folders          EXCEPT  a subfolder that is a target of its own
#   LINKS   what its headers use USES    what only its sources use
#   HOT     where the time goes: always fully optimised

function(vorlix_sources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "HOT" "EXCEPT" "FOLDER;LINKS;USES")
  list(TRANSFORM arg_FOLDER APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${patterns})
  if(arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "^${arg_EXCEPT}/")
  endif()
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE ${arg_USES})
  target_compile_options(${target} PRIVATE $<IF:$<BOOL:${arg_HOT}>,-O2,${VORLIX_RULES_OPTIMISATION}>)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <optional> <set>
    <span> <string> <unordered_map> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
endfunction()

function(vorlix_library target)
  add_library(${target} STATIC)
  vorlix_sources(${target} ${ARGN})
endfunction()

function(vorlix_program target)
  add_executable(${target})
  vorlix_sources(${target} ${ARGN})
endfunction()

function(vorlix_tests target)
  vorlix_program(${target} ${ARGN} GTest::gmock GTest::gtest_main)
  target_precompile_headers(${target} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

function(vorlix_share folder name)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
  file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR}/share ${PROJECT_SOURCE_DIR}/${folder})
  file(CREATE_LINK ${relative} ${CMAKE_BINARY_DIR}/share/${name} SYMBOLIC)
endfunction()
