# A static library of JUCE module sources with the given configuration macros.
# Its users compile against the same macros and include folders as the
# library itself, so headers and objects always agree.
#   quorvane_add_juce_library(<name> MODULES <juce modules...> DEFINITIONS <macros...>)
function(quorvane_add_juce_library name)
    cmake_parse_arguments(arg "" "" "MODULES;DEFINITIONS" ${ARGN})
    list(TRANSFORM arg_MODULES PREPEND "juce::")

    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${arg_MODULES}
        PUBLIC juce::juce_recommended_config_flags quorvane_image_libs)
    target_compile_definitions(${name}
        PUBLIC ${arg_DEFINITIONS}
        INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_include_directories(${name} INTERFACE
        $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
endfunction()
