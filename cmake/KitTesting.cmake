# kit_add_test(NAME SOURCES... LIBS... LABELS... [TIMEOUT SECONDS]) builds one GoogleTest program and
# registers its tests, each stopped after TIMEOUT seconds (120 unless given).
# kit_add_script_test(NAME COMMAND... LABELS... [TIMEOUT SECONDS]) registers one test that runs a
# command (a script over the built programs).
# Test programs run with their build folder as working directory; fixtures are found through
# the KIT_SOURCE_DIR definition.
#
# Every test carries labels, so that a part of the suite can run alone (ctest -L LABEL):
#   unit      runs in the test's own process and needs nothing outside the build (alone: no other)
#   program   starts programs of the build (tessaro, plover, lzhtool, ...) as processes of their own
#   window    shows a real window on a virtual X display of its own (Xvfb)
#   external  needs host tools outside the build (mtools, dosfstools, lhasa, jlha, bsdtar, poppler,
#             python3, xdotool, ImageMagick)
# The test test_labels (cmake/TestLabelCheck.cmake) fails on a test without them.
set(KIT_TEST_LABELS unit program window external)

if(KIT_TESTS)
    enable_testing()
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

# Fails the configure unless `labels` is a non-empty set of KIT_TEST_LABELS in which unit stands
# alone.
function(kit_validate_labels name labels)
    if(NOT labels)
        message(FATAL_ERROR "test ${name}: give LABELS (one or more of: ${KIT_TEST_LABELS})")
    endif()
    foreach(label IN LISTS labels)
        if(NOT label IN_LIST KIT_TEST_LABELS)
            message(FATAL_ERROR "test ${name}: unknown label '${label}' (known: ${KIT_TEST_LABELS})")
        endif()
    endforeach()
    list(LENGTH labels count)
    if("unit" IN_LIST labels AND count GREATER 1)
        message(FATAL_ERROR "test ${name}: the label unit stands alone (given: ${labels})")
    endif()
endfunction()

# Reads the arguments of a test's declaration into ARG_...: its LABELS (checked), its TIMEOUT
# (120 unless given) and the lists named in `lists`.
macro(kit_test_arguments name lists)
    cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;${lists}" ${ARGN})
    kit_validate_labels(${name} "${ARG_LABELS}")
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
endmacro()

function(kit_add_test name)
    if(NOT KIT_TESTS)
        return()
    endif()
    kit_test_arguments(${name} "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE KIT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                               KIT_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
endfunction()

function(kit_add_script_test name)
    if(NOT KIT_TESTS)
        return()
    endif()
    kit_test_arguments(${name} "COMMAND" ${ARGN})
    add_test(NAME ${name} COMMAND ${ARG_COMMAND})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
endfunction()
