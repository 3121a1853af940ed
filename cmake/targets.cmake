# A target is all the sources below its folders. Its options:
#   FOLDER  the folders          EXCEPT  a subfolder that is a target of its own
#   LINKS   what its headers use USES    what only its sources use
#   HOT     where the time goes: always fully optimised
#
# A target sees the headers of its own folders and of what it links, and no others, so that an include across a wall
# fails to build. Includes are written from the project's root ("engine/core/log.h"), so each target has an include
# root of its own in the build folder, with links to just its folders; tests and tools see all of tests/ as well.

# vorlix_walls(target except folder...)
function(vorlix_walls target except)
  set(root ${CMAKE_BINARY_DIR}/walls/${target})
  file(REMOVE_RECURSE ${root})
  foreach(folder IN LISTS ARGN)
    if(folder MATCHES "^tests/")
      continue()  # seen through the root of the checks, below
    elseif(except MATCHES "^${folder}/[^/]+$")
      # The folder minus a subfolder: a folder of links to all its other entries.
      file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${folder}/*)
      list(REMOVE_ITEM entries ${except})
    else()
      set(entries ${folder})
    endif()
    foreach(entry IN LISTS entries)
      cmake_path(GET entry PARENT_PATH parent)
      file(MAKE_DIRECTORY ${root}/${parent})
      file(RELATIVE_PATH relative ${root}/${parent} ${PROJECT_SOURCE_DIR}/${entry})
      file(CREATE_LINK ${relative} ${root}/${entry} SYMBOLIC)
    endforeach()
  endforeach()
  if(IS_DIRECTORY ${root})
    target_include_directories(${target} PUBLIC ${root})
  endif()
  if(ARGN MATCHES "^(tests|tools)/")
    set(checks ${CMAKE_BINARY_DIR}/walls/checks)
    file(MAKE_DIRECTORY ${checks})
    file(RELATIVE_PATH relative ${checks} ${PROJECT_SOURCE_DIR}/tests)
    file(CREATE_LINK ${relative} ${checks}/tests SYMBOLIC)
    target_include_directories(${target} PUBLIC ${checks})
  endif()
endfunction()

function(vorlix_sources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "HOT" "EXCEPT" "FOLDER;LINKS;USES")
  list(TRANSFORM arg_FOLDER APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${patterns})
  if(arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "^${arg_EXCEPT}/")
  endif()
  target_sources(${target} PRIVATE ${sources})
  vorlix_walls(${target} "${arg_EXCEPT}" ${arg_FOLDER})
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

# vorlix_wall_probe(breach|pass target header): an object library, built only by scripts/check_walls.sh, of one file
# that includes the header and sees the folders that the target's own sources see. A breach must fail to build, a pass
# must build.
function(vorlix_wall_probe kind target header)
  string(REGEX REPLACE "^engine/platform/" "platform/" wall ${header})
  string(REGEX REPLACE "/.*" "" wall ${wall})
  set(probe wall-${kind}-${target}-${wall})
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/walls/probes/${probe}.cpp CONTENT "#include \"${header}\"\n")
  add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/walls/probes/${probe}.cpp)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    # Nothing links to a program: the probe takes the folders and definitions that its sources are built with.
    target_include_directories(${probe} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${probe} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  else()
    target_link_libraries(${probe} PRIVATE ${target})
  endif()
endfunction()
