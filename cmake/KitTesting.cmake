# kit_add_test(NAME SOURCES... LIBS... [TIMEOUT SECONDS]) builds one GoogleTest program and
# registers its tests, each stopped after TIMEOUT seconds (120 unless given).
# Test programs run with their build folder as working directory; fixtures are found through
# the KIT_SOURCE_DIR definition.
if(KIT_TESTS)
    enable_testing()
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

function(kit_add_test name)
    if(NOT KIT_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE KIT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                               KIT_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()
