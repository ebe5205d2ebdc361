# JUCE 7.0.5's VST3 client wrapper, compiled into Quorvane_VST3 with one line
# mended.
#
# On Linux every instance of the plug-in shares one event handler, which keeps
# the host run loops its editors registered in a multiset; two open editors
# register the host's one run loop twice. Closing an editor erases that run
# loop by value, which removes every entry: the plug-in leaves the host's run
# loop while the other editor is still open, and that editor gets no input,
# timer or message until an editor opens again. The mended line erases one
# entry, as later JUCE versions do.
#
# The copy is made at configure time from the installed wrapper, in the build
# tree: the faulty line must be there exactly once, or the configure stops
# (another JUCE version: check whether it still needs the mend). The copy's
# includes relative to the wrapper's folder are made absolute, and it takes
# the place of juce_audio_plugin_client_VST3.cpp (which only includes the
# wrapper) in the VST3 wrapper's sources. The other platforms compile the same
# copy; the line is inside the Linux-only part.
#   quorvane_mend_juce_vst3_wrapper()
function(quorvane_mend_juce_vst3_wrapper)
    get_target_property(module_path juce::juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    set(client "${module_path}/juce_audio_plugin_client")
    set(wrapper "${client}/VST3/juce_VST3_Wrapper.cpp")
    set(entry "${client}/juce_audio_plugin_client_VST3.cpp")
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/juce_VST3_Wrapper_mended.cpp")

    set(faulty [=[refreshAttachedEventLoop ([this, runLoop] { hostRunLoops.erase (runLoop); });]=])
    set(mended [=[refreshAttachedEventLoop ([this, runLoop] { if (const auto it = hostRunLoops.find (runLoop); it != hostRunLoops.end()) hostRunLoops.erase (it); });]=])

    file(READ "${wrapper}" text)
    string(REPLACE "${faulty}" "" without "${text}")
    string(LENGTH "${text}" length)
    string(LENGTH "${without}" lengthWithout)
    string(LENGTH "${faulty}" lengthFaulty)
    math(EXPR found "(${length} - ${lengthWithout}) / ${lengthFaulty}")
    if(NOT found EQUAL 1)
        message(FATAL_ERROR "The VST3 wrapper mend expects its line exactly once in ${wrapper}, "
                            "found it ${found} times: check whether this JUCE still needs it "
                            "(cmake/QuorvaneVst3WrapperMend.cmake).")
    endif()

    string(REPLACE "${faulty}" "${mended}" text "${text}")
    string(REPLACE "#include \"../" "#include \"${client}/" text "${text}")

    # Written only when it changes, so a configure does not rebuild the plug-in.
    file(WRITE "${copy}.new" "${text}")
    configure_file("${copy}.new" "${copy}" COPYONLY)
    file(REMOVE "${copy}.new")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${wrapper}")

    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FIND sources "${entry}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The VST3 wrapper mend did not find ${entry} among the VST3 wrapper's sources.")
    endif()
    list(REMOVE_AT sources ${at})
    list(INSERT sources ${at} "${copy}")
    set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()
