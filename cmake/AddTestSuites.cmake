# Run by CTest with `program` and `environment` set: adds one test per suite of a GoogleTest
# program. A program that can't list its tests is added as one failing test, so it can't pass by
# having none.

# A suite may run for as long as its cases would each have been given.
set(suiteTimeout 1500)

execute_process(COMMAND "${program}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE listingErrors RESULT_VARIABLE listed TIMEOUT 60)
cmake_path(GET program FILENAME name)
if(NOT listed EQUAL 0)
    add_test("${name}.ListsItsTests" "${program}" --gtest_list_tests)
    return()
endif()

# A test parameter's description may hold a semicolon, which would split the list of lines.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
        list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
endforeach()

# Suites run a few to a process: a sanitized program that loads Qt costs about a second of CPU
# to start, paid once per batch instead of once per suite. The test's name lists its suites, so
# `ctest -R` still finds one.
set(suitesPerProcess 6)
list(LENGTH suites count)
set(first 0)
while(first LESS count)
    list(SUBLIST suites ${first} ${suitesPerProcess} batch)
    list(JOIN batch "+" name)
    list(TRANSFORM batch APPEND ".*")
    list(JOIN batch ":" filter)
    add_test("${name}" "${program}" "--gtest_filter=${filter}")
    list(LENGTH batch size)
    math(EXPR timeout "${suiteTimeout} * ${size}")
    set_tests_properties("${name}" PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${environment}")
    math(EXPR first "${first} + ${suitesPerProcess}")
endwhile()
