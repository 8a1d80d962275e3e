# Each library is the sources of its folder (and sub-folders); adding a file needs no
# change here.
function(tarvio_sources out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# One test executable per test folder; each test file is listed to ctest by gtest.
function(tarvio_test name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARGN} testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  # TARVIO_TEST_LABELS, when the caller sets it, labels every test of the executable.
  set(_props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(TARVIO_TEST_LABELS)
    list(APPEND _props LABELS "${TARVIO_TEST_LABELS}")
  endif()
  # From the build folder, where a compiler cache that writes source paths relative to
  # it (ccache's base_dir) leaves the tests' __FILE__ pointing.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ${_props})
endfunction()
