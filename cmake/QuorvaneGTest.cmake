include(GoogleTest)

# Registers a GoogleTest binary with CTest; takes gtest_discover_tests'
# arguments, and SHARDS <n>. PROPERTIES may give ENVIRONMENT several
# NAME=value entries.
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

    # PROPERTIES as the caller gave them: ENVIRONMENT takes every NAME=value
    # after it (a property name never holds "="); the rest are name and value.
    set(environment)
    set(other_properties)
    set(in_environment FALSE)
    foreach(item IN LISTS arg_PROPERTIES)
        if(item STREQUAL "ENVIRONMENT")
            set(in_environment TRUE)
        elseif(in_environment AND item MATCHES "=")
            list(APPEND environment "${item}")
        else()
            set(in_environment FALSE)
            list(APPEND other_properties "${item}")
        endif()
    endforeach()

    if(CMAKE_CROSSCOMPILING OR arg_SHARDS LESS 2)
        set(tests "${name}")
        add_test(NAME "${name}" COMMAND ${target} ${arg_EXTRA_ARGS}
                 WORKING_DIRECTORY "${working_directory}")
    else()
        # The shards' own variables go next to the caller's.
        set(tests)
        math(EXPR last "${arg_SHARDS} - 1")
        foreach(index RANGE ${last})
            set(shard "${name}_shard_${index}")
            list(APPEND tests "${shard}")
            add_test(NAME "${shard}" COMMAND ${target} ${arg_EXTRA_ARGS}
                     WORKING_DIRECTORY "${working_directory}")
            set_property(TEST "${shard}" PROPERTY ENVIRONMENT
                         GTEST_TOTAL_SHARDS=${arg_SHARDS} GTEST_SHARD_INDEX=${index})
        endforeach()
    endif()

    foreach(test IN LISTS tests)
        if(environment)
            set_property(TEST "${test}" APPEND PROPERTY ENVIRONMENT ${environment})
        endif()
        if(other_properties)
            set_tests_properties("${test}" PROPERTIES ${other_properties})
        endif()
    endforeach()
endfunction()
