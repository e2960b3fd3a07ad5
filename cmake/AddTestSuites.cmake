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
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        add_test("${suite}" "${program}" "--gtest_filter=${suite}.*")
        set_tests_properties("${suite}" PROPERTIES TIMEOUT ${suiteTimeout} ENVIRONMENT "${environment}")
    endif()
endforeach()
