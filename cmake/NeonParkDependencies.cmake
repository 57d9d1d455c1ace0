# Every library comes from a Debian package (scripts/install-deps.sh) and is looked for here
# once a target links it.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
# CMake's own module: CURL::libcurl (engine/net only).
find_package(CURL REQUIRED)

# Debian's BulletConfig.cmake carries relative paths; CMake's own module gives variables only.
find_package(Bullet REQUIRED)
add_library(neonpark_bullet INTERFACE)
target_include_directories(neonpark_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(neonpark_bullet INTERFACE ${BULLET_LIBRARIES})

find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(neonpark_stb INTERFACE)
target_include_directories(neonpark_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)

if(NEONPARK_TESTS)
  find_package(GTest REQUIRED)
  find_package(OpenSSL REQUIRED) # a test's own certificate for its https server
  include(GoogleTest)
endif()
if(NEONPARK_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Folders to leave out of a work-in-progress build (a developer's aid; empty in CI).
set(NEONPARK_SKIP_FOLDERS "" CACHE STRING "Subfolder names to leave out of the build")

# Adds every subfolder of the current folder that has a CMakeLists.txt, so a new module
# needs no edit of its parent.
macro(neonpark_add_subfolders)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt
       AND NOT _child IN_LIST NEONPARK_SKIP_FOLDERS)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

# neonpark_test(NAME SOURCES ... LIBS ... [LABELS ...]): one GoogleTest program registered with
# CTest. The label "threads" marks tests that run more than one thread (ThreadSanitizer runs those);
# the target threaded_tests builds just those programs, so the ThreadSanitizer build skips the rest.
add_custom_target(threaded_tests)
function(neonpark_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE NEONPARK_CONTENT_DIR="${NEONPARK_CONTENT_DIR}"
                             NEONPARK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(_env "")
  if(NEONPARK_SANITIZE STREQUAL "thread")
    # Races ThreadSanitizer sees inside libraries built without it (tests/tsan.supp).
    set(_env ENVIRONMENT "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS "${T_LABELS}" ${_env})
  if("threads" IN_LIST T_LABELS)
    add_dependencies(threaded_tests ${name})
  endif()
endfunction()
