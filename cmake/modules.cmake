# How a folder of sources becomes a target.

# Compiles the listed headers once, for every module that names this target as its PCH.
function(add_precompiled_header name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# add_module(NAME FOLDERS folder... [EXCEPT folder-or-file...] [ALSO glob...] [PCH target] [LINKS library...])
# An OBJECT library, because a static archive would drop the classes that register themselves.
# A folder's main.cpp is left for add_program. A test beside the code that it tests, src/…/*_test.cpp, is left for the
# tests, which name it with ALSO.
function(add_module name)
  cmake_parse_arguments(arg "" "PCH" "FOLDERS;EXCEPT;ALSO;LINKS" ${ARGN})
  set(sources)
  if(arg_FOLDERS)
    list(TRANSFORM arg_FOLDERS APPEND "/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_FOLDERS})
  endif()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/.*_test\\.cpp$")
  foreach(folder ${arg_EXCEPT})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${folder}(/|$)")
  endforeach()
  if(arg_ALSO)
    file(GLOB also CONFIGURE_DEPENDS ${arg_ALSO})
    list(APPEND sources ${also})
  endif()
  add_library(${name}_objects OBJECT ${sources})
  target_link_libraries(${name}_objects PRIVATE ${arg_LINKS})
  if(arg_PCH)
    target_precompile_headers(${name}_objects REUSE_FROM ${arg_PCH})
  endif()

  add_library(${name} INTERFACE)
  target_sources(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} INTERFACE ${arg_LINKS} PkgConfig::fmt Threads::Threads)
endfunction()

# add_program(NAME MAIN module...)
function(add_program name main)
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${ARGN})
  add_dependencies(${name} content)
endfunction()

# add_tests(NAME FOLDERS folder... PCH target LINKS module...): a GoogleTest program whose cases CTest runs one by one.
function(add_tests name)
  add_module(${name}-cases ${ARGN} GTest::gmock)
  add_program(${name} tests/support/main.cpp ${name}-cases)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
endfunction()
