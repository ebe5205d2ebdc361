# Unity builds of our own targets. Parsing JUCE's module headers is most of
# what compiling one of our files costs, so each target's files are compiled
# together, in a few translation units, and parse them once each. File-local
# names therefore differ between the files of a target.
#   quorvane_unity(<target>)
option(QV_UNITY "Compile each of our targets as a few unity translation units" ON)

function(quorvane_unity target)
    if(QV_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
endfunction()
