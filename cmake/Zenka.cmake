# Precompiled headers (ZENKA_PCH, on by default): each target with more than
# one unit gets the set of cmake/pch/ its dependencies allow: `program` above
# the application core, `widgets` with Qt Widgets, else `core`; test programs
# also GoogleTest. A window's unit otherwise parses some 150,000 lines of
# headers before its own code.
option(ZENKA_PCH "Precompile the common headers" ON)
function(zenka_precompile target)
  if(NOT ZENKA_PCH)
    return()
  endif()
  cmake_parse_arguments(Z "TEST" "" "DEPS" ${ARGN})
  set(set core)
  if("${Z_DEPS}" MATCHES "zenka_(core|employers|employees|journals|program_windows)" OR target STREQUAL "zenka_core")
    set(set program)
  elseif("${Z_DEPS}" MATCHES "Qt6::Widgets|platform_ui|platform_report|zenka_restore")
    set(set widgets)
  endif()
  set(headers "${PROJECT_SOURCE_DIR}/cmake/pch/${set}.h")
  if(Z_TEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# zenka_library(NAME DIR DEPS...): one static library of every .cpp in DIR.
function(zenka_library name)
  cmake_parse_arguments(Z "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${Z_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  zenka_precompile(${name} DEPS ${Z_DEPS})
endfunction()

# zenka_tests(NAME [MAIN file] [ENV_MODIFICATION change] DEPS...): one GoogleTest program of every .cpp in the
# current folder; the default main starts a QCoreApplication.
function(zenka_tests name)
  cmake_parse_arguments(Z "" "MAIN;ENV_MODIFICATION" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT Z_MAIN)
    set(Z_MAIN ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  endif()
  add_executable(${name} ${srcs} ${Z_MAIN})
  target_link_libraries(${name} PRIVATE ${Z_DEPS} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE ZENKA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZENKA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  zenka_precompile(${name} TEST DEPS ${Z_DEPS})
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(Z_ENV_MODIFICATION)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${Z_ENV_MODIFICATION}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
