# The layer check's own cases: small trees, each with its table, that the check must pass or fail
# with the fault it names. Every case is the base tree below with a few files or table lines more.
#
# Usage: cmake -DCHECK=<LayerCheck.cmake> -DWORK=<scratch folder> -P cmake/LayerCheckCases.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT CHECK OR NOT WORK)
    message(FATAL_ERROR "LayerCheckCases: give -DCHECK=<LayerCheck.cmake> -DWORK=<folder>")
endif()

# Two layers, `high` on `low`, each with its namespace, and `free`, exempt from the namespaces.
set(base_table [=[
low:
high: low
free: low
namespace: low -> low
namespace: high -> high
]=])
set(base_exempt "namespace exempt: free\n")
# The base tree's files (texts with semicolons cannot be list items, so each is written by itself).
function(write_base_files root)
    file(WRITE ${root}/low/a.h "#pragma once\nnamespace low {\nint A();\n}  // namespace low\n")
    file(WRITE ${root}/low/a.cpp "#include \"low/a.h\"\nnamespace low {\nnamespace {\n"
                                 "int Two() { return 2; }\n}  // namespace\n"
                                 "int A() { return Two(); }\n}  // namespace low\n")
    file(WRITE ${root}/high/b.h "#pragma once\n#include \"low/a.h\"\n"
                                "namespace low {\nclass Forward;\n}  // namespace low\n"
                                "namespace high {\nint B();\n}  // namespace high\n"
                                "namespace high::detail {\nint C();\n}  // namespace high::detail\n")
    file(WRITE ${root}/free/c.h "#pragma once\n#include \"low/a.h\"\n"
                                "namespace anything {\n}  // namespace anything\nint Global();\n")
endfunction()

set(failures "")
set(case_count 0)
# run_case(NAME <name> EXPECT pass|fail MATCH <regex> [TABLE <lines>] [NO_EXEMPT]
#          [FILE <path> TEXT <text>])
function(run_case)
    cmake_parse_arguments(PARSE_ARGV 0 CASE "NO_EXEMPT" "NAME;EXPECT;MATCH;TABLE;FILE;TEXT" "")
    set(root ${WORK}/${CASE_NAME})
    file(REMOVE_RECURSE ${root})
    set(table "${base_table}${CASE_TABLE}")
    if(NOT CASE_NO_EXEMPT)
        string(APPEND table "${base_exempt}")
    endif()
    file(WRITE ${root}/cmake/layers.txt "${table}")
    write_base_files(${root})
    if(CASE_FILE)
        file(WRITE ${root}/${CASE_FILE} "${CASE_TEXT}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(outcome pass)
    if(NOT result EQUAL 0)
        set(outcome fail)
    endif()
    if(NOT outcome STREQUAL CASE_EXPECT OR NOT out MATCHES "${CASE_MATCH}")
        set(failures ${failures}
            "${CASE_NAME}: expected ${CASE_EXPECT} with '${CASE_MATCH}', got ${outcome}:\n${out}"
            PARENT_SCOPE)
    endif()
    math(EXPR count "${case_count} + 1")
    set(case_count ${count} PARENT_SCOPE)
endfunction()

run_case(NAME clean EXPECT pass MATCH "follow cmake/layers.txt")
run_case(NAME include_against_the_table EXPECT fail
         MATCH "low/bad.h: includes \"high/b.h\": low may not use high"
         FILE "low/bad.h"
         TEXT "#pragma once\n#include \"high/b.h\"\nnamespace low {\n}  // namespace low\n")
run_case(NAME wrong_namespace EXPECT fail
         MATCH "low/bad.h: opens namespace archive: the code of low is in low"
         FILE "low/bad.h"
         TEXT "#pragma once\nnamespace archive {\nint D();\n}  // namespace archive\n")
run_case(NAME namespace_of_a_folder_above EXPECT fail MATCH "low/bad.cpp: opens namespace high:"
         FILE "low/bad.cpp"
         TEXT "namespace high {\nint B() { return 1; }\n}  // namespace high\n")
run_case(NAME nested_by_its_short_name EXPECT fail MATCH "high/bad.h: opens namespace detail:"
         FILE "high/bad.h"
         TEXT "#pragma once\nnamespace high {\nnamespace detail {\n}  // namespace detail\n}  // namespace high\n")
# A folder inside another (as the engine's dialogs in the engine) has a namespace inside its
# parent's: its code left in the parent's namespace fails, in its own passes.
set(inner_table "high/inner: high low\nnamespace: high/inner -> high::inner\n")
run_case(NAME nested_folder_in_its_parents_namespace EXPECT fail
         MATCH "high/inner/d.h: declares nothing in namespace high::inner, that of high/inner"
         TABLE "${inner_table}"
         FILE "high/inner/d.h"
         TEXT "#pragma once\nnamespace high {\nint D();\n}  // namespace high\n")
run_case(NAME nested_folder_in_its_own_namespace EXPECT pass MATCH "follow cmake/layers.txt"
         TABLE "${inner_table}"
         FILE "high/inner/d.h"
         TEXT "#pragma once\nnamespace high::inner {\nint D();\n}  // namespace high::inner\n")
run_case(NAME header_in_the_global_namespace EXPECT fail
         MATCH "low/bad.h: declares nothing in namespace low"
         FILE "low/bad.h"
         TEXT "#pragma once\nint Global();\n")
run_case(NAME exported_interface_global_on_purpose EXPECT pass MATCH "follow cmake/layers.txt"
         TABLE "namespace global: low/exports.h\n"
         FILE "low/exports.h"
         TEXT "#pragma once\nextern \"C\" int EXPORTED();\n")
run_case(NAME folder_without_a_namespace EXPECT fail
         MATCH "free: has no namespace in cmake/layers.txt" NO_EXEMPT)

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Layer check cases failed:\n${text}")
endif()
message(STATUS "Layer check: all ${case_count} cases as expected")
