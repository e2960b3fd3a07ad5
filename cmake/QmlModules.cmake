# Our QML modules. A developer's build compiles each QML file ahead of time into C++ (qmlcachegen),
# as the program ships. The test command's builds (BEAMWISP_CI) keep the files as they are, to be
# compiled when loaded: that C++ is about a fifth of the build's time, and the views load test
# still reads and checks every file.
function(beamwisp_add_qml_module target)
    if(BEAMWISP_CI)
        qt_add_qml_module(${target} ${ARGN} NO_CACHEGEN)
    else()
        qt_add_qml_module(${target} ${ARGN})
    endif()
endfunction()
