# The test command's builds (BEAMWISP_CI, README, Test), set for every library and program of
# ours here, so a new target needs nothing of its own:
# - each precompiles the headers most of its files include;
# - the libraries and programs (not the tests) compile their files in batches of 16 (a unity
#   build), so what the files share is compiled once a batch. A file that clashes with another in
#   one batch (two helpers of one name in anonymous namespaces) is kept out of the batches with
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON) in its folder.
#   The tests stay one file at a time: their helpers clash too often.

function(beamwisp_all_targets directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        beamwisp_all_targets(${subdirectory} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(beamwisp_build_for_the_test_command)
    beamwisp_all_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(links ${target} LINK_LIBRARIES)
        set(headers <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
                    <vector> <tl/expected.hpp>)
        if("${links}" MATCHES "GTest::")
            list(APPEND headers <gmock/gmock.h> <gtest/gtest.h>)
        endif()
        if("${links}" MATCHES "Qt6::")
            list(APPEND headers <QObject> <QString>)
        endif()
        target_precompile_headers(${target} PRIVATE ${headers})

        get_target_property(directory ${target} SOURCE_DIR)
        if(NOT directory MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
            set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
        endif()
    endforeach()
endfunction()
