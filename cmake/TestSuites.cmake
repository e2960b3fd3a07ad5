# Registers a GoogleTest program with CTest. A developer's build lists every test case on its own,
# so `ctest -R` picks out one. The test command's build (BEAMWISP_CI) runs a few suites to a
# process instead (AddTestSuites.cmake): a sanitized program that loads Qt costs about a second to
# start, which paid once per test case was most of the test command's time.

# beamwisp_add_tests(<program> [ENVIRONMENT <VAR=value>...] [ONE_AT_A_TIME])
# ONE_AT_A_TIME: the program's cases share something of the machine's (its process table) and
# never run beside each other; a suite of them runs in one process anyway.
function(beamwisp_add_tests program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "ONE_AT_A_TIME" "" "ENVIRONMENT")
    if(NOT BEAMWISP_CI)
        set(properties)
        if(arg_ENVIRONMENT)
            list(APPEND properties ENVIRONMENT "${arg_ENVIRONMENT}")
        endif()
        if(arg_ONE_AT_A_TIME)
            list(APPEND properties RESOURCE_LOCK ${program})
        endif()
        if(properties)
            gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
        else()
            gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60)
        endif()
        return()
    endif()
    # CTest reads this when it starts, after the build, and lists the program's suites then.
    set(include ${CMAKE_CURRENT_BINARY_DIR}/${program}_suites.cmake)
    file(GENERATE OUTPUT ${include} CONTENT
"set(program [==[$<TARGET_FILE:${program}>]==])
set(environment [==[${arg_ENVIRONMENT}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/AddTestSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
