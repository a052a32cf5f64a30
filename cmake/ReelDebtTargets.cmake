# reeldebt_library(NAME DIRS dir... LINKS target...)
# A subsystem is a folder: every .cpp in the listed folders belongs to the library, so adding a
# file needs no edit here. A folder without sources yet gives an interface library.
function(reeldebt_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# reeldebt_test(NAME DIRS dir... LINKS target...)
# One GoogleTest executable per tested folder; every case is registered with CTest.
function(reeldebt_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${dir_sources})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # Every test runs headless and finds the content, and one that hangs fails after 15 minutes
  # instead of holding the whole run. gtest_discover_tests flattens a list given to
  # PROPERTIES (only the first variable would arrive), so a script read after the discovered
  # tests sets the environment on all of them.
  set(env_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  set(env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;REELDEBT_CONTENT=${PROJECT_SOURCE_DIR}/content;REELDEBT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  file(WRITE "${env_script}"
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${env}\" TIMEOUT 900)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${env_script}")
endfunction()

# reeldebt_compile_alone(file...)
# Files (relative to the project) that the unity build compiles on their own, because a helper in
# their anonymous namespace shares its name with one in another file of the same target. Call it
# in the folder whose CMakeLists.txt makes the target.
function(reeldebt_compile_alone)
  foreach(file IN LISTS ARGN)
    set_source_files_properties("${PROJECT_SOURCE_DIR}/${file}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
