# Warning set for our own code; JUCE's module sources keep JUCE's own flags.
add_library(quorvane_warnings INTERFACE)
target_compile_options(quorvane_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wunused -Wcast-align
    -Wsign-compare -Wno-missing-field-initializers)
if(QV_WERROR)
    target_compile_options(quorvane_warnings INTERFACE -Werror)
endif()

# Only our code is instrumented: JUCE stays as built for the plug-in, so its
# objects come from the compiler cache in the sanitizer tree too. Our code is
# not optimised there: the checks find the same faults, and instrumenting
# JUCE's inline code at full optimisation cost most of the test command's
# time. Line tables are all a report needs.
add_library(quorvane_sanitizers INTERFACE)
if(QV_SANITIZE)
    target_compile_options(quorvane_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O0 -g1)
    target_link_options(quorvane_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
