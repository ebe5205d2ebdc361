include(GoogleTest)

# Registers a GoogleTest binary with CTest; takes gtest_discover_tests'
# arguments, and SHARDS <n>.
# - Natively, with SHARDS, the binary runs as n CTest entries, each one of
#   GoogleTest's own shards (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX): every
#   test runs once, the shards run in parallel, and no process is started
#   per test (under the sanitizers that start-up was most of the run's time).
# - Natively without SHARDS, every test becomes a CTest entry of its own.
# - In a cross build each test process costs an emulator start (about a
#   second of Wine), and discovery would run the emulator during the build,
#   so the binary runs once, whole.
# --output-on-failure shows which tests failed in any case.
function(quorvane_add_gtests target)
    cmake_parse_arguments(arg "NO_PRETTY_TYPES;NO_PRETTY_VALUES"
        "TEST_PREFIX;TEST_SUFFIX;WORKING_DIRECTORY;TEST_LIST;DISCOVERY_TIMEOUT;XML_OUTPUT_DIR;DISCOVERY_MODE;SHARDS"
        "EXTRA_ARGS;PROPERTIES" ${ARGN})

    if(NOT CMAKE_CROSSCOMPILING AND NOT arg_SHARDS)
        gtest_discover_tests(${target} ${ARGN})
        return()
    endif()

    set(working_directory "${CMAKE_CURRENT_BINARY_DIR}")
    if(arg_WORKING_DIRECTORY)
        set(working_directory "${arg_WORKING_DIRECTORY}")
    endif()

    set(name "${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX}")

    if(CMAKE_CROSSCOMPILING OR arg_SHARDS LESS 2)
        add_test(NAME "${name}" COMMAND ${target} ${arg_EXTRA_ARGS}
                 WORKING_DIRECTORY "${working_directory}")
        if(arg_PROPERTIES)
            set_tests_properties("${name}" PROPERTIES ${arg_PROPERTIES})
        endif()
        return()
    endif()

    # The shards' own variables go next to whatever ENVIRONMENT the caller gave.
    cmake_parse_arguments(props "" "ENVIRONMENT" "" ${arg_PROPERTIES})
    math(EXPR last "${arg_SHARDS} - 1")
    foreach(index RANGE ${last})
        set(shard "${name}_shard_${index}")
        add_test(NAME "${shard}" COMMAND ${target} ${arg_EXTRA_ARGS}
                 WORKING_DIRECTORY "${working_directory}")
        set_tests_properties("${shard}" PROPERTIES
            ENVIRONMENT "${props_ENVIRONMENT};GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
        if(props_UNPARSED_ARGUMENTS)
            set_tests_properties("${shard}" PROPERTIES ${props_UNPARSED_ARGUMENTS})
        endif()
    endforeach()
endfunction()
