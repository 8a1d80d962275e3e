# Each library is the sources of its folder (and sub-folders); adding a file needs no
# change here.
function(tarvio_sources out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# Tests that take seconds by design (password hashing, waits for another station, the
# large paging and declaration sweeps) carry the label "slow"; tests named for a failure
# they force (failed writes, damaged files, servers that fail) carry "faults". Run the
# quick rest with `ctest -LE "slow|faults"`.
set(TARVIO_SLOW_TESTS "PasswordHash.*:EncryptPassword.*:*Wait*:*Beyond*:Declarations.EveryFileIsCreatedOpenedLockedAndReadByEachKey:StorageTest.PagingBackAndForthInTheMiddle")
set(TARVIO_FAULT_TESTS "*Fail*:*Damage*:*Lost*:*Broken*:*Refus*:*Kill*")

# One test executable per test folder; each test file is listed to ctest by gtest, by its
# own name (parameterised cases by their name generator, never by a dump of the value).
function(tarvio_test name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARGN} testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  # TARVIO_TEST_LABELS, when the caller sets it, labels every test of the executable.
  # From the build folder, where a compiler cache that writes source paths relative to
  # it (ccache's base_dir) leaves the tests' __FILE__ pointing.
  set(_run WORKING_DIRECTORY ${PROJECT_BINARY_DIR} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # Fault tests keep every disk sync of a commit (tests/support/temp_folder.h).
  # (a second property: a list in one would be split apart by the discovery)
  set(_durable WORKING_DIRECTORY ${PROJECT_BINARY_DIR} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "TARVIO_DURABLE=set:1")
  if(TARVIO_TEST_LABELS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${_durable} LABELS "${TARVIO_TEST_LABELS}")
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    TEST_FILTER "${TARVIO_SLOW_TESTS}" ${_run} LABELS slow)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    TEST_FILTER "${TARVIO_FAULT_TESTS}-${TARVIO_SLOW_TESTS}" ${_durable} LABELS faults)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    TEST_FILTER "*-${TARVIO_SLOW_TESTS}:${TARVIO_FAULT_TESTS}" ${_run})
endfunction()

# A program of the system beside the main program (the corrector, the updater): the
# folder's sources but main.cpp make `library`, which the tests link, and main.cpp makes
# the program, put in the main program's folder, where the main program looks for it.
function(tarvio_program name library dir)
  tarvio_sources(_src ${dir})
  list(REMOVE_ITEM _src ${dir}/main.cpp)
  add_library(${library} STATIC ${_src})
  target_link_libraries(${library} PUBLIC ${ARGN})
  add_executable(${name} ${dir}/main.cpp)
  target_link_libraries(${name} PRIVATE ${library})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/shell)
endfunction()
