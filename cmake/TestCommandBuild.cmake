# The test command's builds (BEAMWISP_CI, README, Test), set for every library and program of
# ours here, so a new target needs nothing of its own. Each compiles many files to a translation
# unit (a unity build), which reads the shared headers once per batch instead of once per file:
# clang, under the sanitizers, thirty-two files to a batch, with precompiled headers for targets of
# more than two batches; g++, with no sanitizer code to generate, a whole target at once. So a
# file-local name (in an anonymous namespace, or static) must be unique within its library or test
# program; README, Conventions.

function(beamwisp_all_targets directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        beamwisp_all_targets(${subdirectory} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The standard library, tl::expected, and GoogleTest and Qt where the target uses them.
function(beamwisp_precompile_common_headers target)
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
endfunction()

function(beamwisp_build_for_the_test_command)
    string(FIND "${BEAMWISP_SANITIZE}" "address" found)
    if(found GREATER -1)
        set(address_sanitizer ON)
    endif()
    beamwisp_all_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        # Object libraries are Qt's generated code of QML modules (caches, resources): left as they are.
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY" OR type STREQUAL "OBJECT_LIBRARY")
            continue()
        endif()
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            # A whole target to a process needs at most about 2.1 GB here; under the sanitizers it
            # would need 3.5 GB, so their trees compile in batches.
            set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
            # g++ takes the batch's included files for headers, and warns that a type of theirs
            # uses the anonymous namespace; in a file compiled on its own that is no fault.
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        else()
            set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 32)
            # A precompiled header pays for itself from the third batch on: one or two batches
            # each read the headers faster than the header is made.
            get_target_property(sources ${target} SOURCES)
            list(FILTER sources INCLUDE REGEX "\\.cpp$")
            list(LENGTH sources count)
            if(count GREATER 64)
                beamwisp_precompile_common_headers(${target})
            endif()
        endif()
        # A program takes a whole object from a library, batch-mates and all; compiled a function to
        # a section (and AddressSanitizer's record of each global beside it), the libraries leave a
        # program only what it reaches (cli/CMakeLists.txt).
        if(type STREQUAL "STATIC_LIBRARY")
            target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections
                                   $<$<BOOL:${address_sanitizer}>:-fsanitize-address-globals-dead-stripping>)
        endif()
    endforeach()
endfunction()
