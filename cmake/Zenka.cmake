# zenka_library(NAME DIR DEPS...): one static library of every .cpp in DIR.
function(zenka_library name)
  cmake_parse_arguments(Z "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${Z_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# zenka_tests(NAME [MAIN file] DEPS...): one GoogleTest program of every .cpp in the
# current folder; the default main starts a QCoreApplication.
function(zenka_tests name)
  cmake_parse_arguments(Z "" "MAIN" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT Z_MAIN)
    set(Z_MAIN ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  endif()
  add_executable(${name} ${srcs} ${Z_MAIN})
  target_link_libraries(${name} PRIVATE ${Z_DEPS} test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE ZENKA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZENKA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
