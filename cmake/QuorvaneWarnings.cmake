# Warning set for our own code; JUCE's module sources keep JUCE's own flags.
add_library(quorvane_warnings INTERFACE)
target_compile_options(quorvane_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wunused -Wcast-align
    -Wsign-compare -Wno-missing-field-initializers)
if(QV_WERROR)
    target_compile_options(quorvane_warnings INTERFACE -Werror)
endif()

add_library(quorvane_sanitizers INTERFACE)
if(QV_SANITIZE)
    target_compile_options(quorvane_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(quorvane_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
