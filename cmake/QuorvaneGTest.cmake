include(GoogleTest)

# Registers a GoogleTest binary with CTest; takes gtest_discover_tests'
# arguments. Natively every test becomes a CTest entry of its own. In a cross
# build each test process costs an emulator start (about a second of Wine), and
# discovery would run the emulator during the build, so the binary runs once,
# whole; --output-on-failure still shows which tests failed.
function(quorvane_add_gtests target)
    if(NOT CMAKE_CROSSCOMPILING)
        gtest_discover_tests(${target} ${ARGN})
        return()
    endif()

    cmake_parse_arguments(arg "NO_PRETTY_TYPES;NO_PRETTY_VALUES"
        "TEST_PREFIX;TEST_SUFFIX;WORKING_DIRECTORY;TEST_LIST;DISCOVERY_TIMEOUT;XML_OUTPUT_DIR;DISCOVERY_MODE"
        "EXTRA_ARGS;PROPERTIES" ${ARGN})

    set(working_directory "${CMAKE_CURRENT_BINARY_DIR}")
    if(arg_WORKING_DIRECTORY)
        set(working_directory "${arg_WORKING_DIRECTORY}")
    endif()

    set(name "${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX}")
    add_test(NAME "${name}" COMMAND ${target} ${arg_EXTRA_ARGS}
             WORKING_DIRECTORY "${working_directory}")
    if(arg_PROPERTIES)
        set_tests_properties("${name}" PROPERTIES ${arg_PROPERTIES})
    endif()
endfunction()
