include(GoogleTest)

# Registers a GoogleTest binary with CTest; takes gtest_discover_tests'
# arguments, and SHARDS <n>. In PROPERTIES, ENVIRONMENT takes every
# NAME=value after it; every other property takes one value, which may be a
# list ("a;b"). They reach every test the same way on every path.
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
    # Parsed from the arguments as given, so a quoted list stays one value.
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PRETTY_TYPES;NO_PRETTY_VALUES"
        "TEST_PREFIX;TEST_SUFFIX;WORKING_DIRECTORY;TEST_LIST;DISCOVERY_TIMEOUT;XML_OUTPUT_DIR;DISCOVERY_MODE;SHARDS"
        "EXTRA_ARGS;PROPERTIES")

    # PROPERTIES as given: ENVIRONMENT's entries, and each other property's
    # name with its value in a variable of its own, so a list stays whole
    # (a property name never holds "=").
    set(environment)
    set(names)
    set(name "")
    set(in_environment FALSE)
    foreach(item IN LISTS arg_PROPERTIES)
        if(in_environment AND item MATCHES "=")
            list(APPEND environment "${item}")
        elseif(NOT name STREQUAL "")
            list(APPEND names "${name}")
            set(value_of_${name} "${item}")
            set(name "")
        elseif(item STREQUAL "ENVIRONMENT")
            set(in_environment TRUE)
        else()
            set(in_environment FALSE)
            set(name "${item}")
        endif()
    endforeach()
    if(NOT name STREQUAL "")
        message(FATAL_ERROR "quorvane_add_gtests(${target}): property ${name} has no value")
    endif()

    if(NOT CMAKE_CROSSCOMPILING AND NOT arg_SHARDS)
        set(forwarded)
        foreach(option NO_PRETTY_TYPES NO_PRETTY_VALUES)
            if(arg_${option})
                list(APPEND forwarded ${option})
            endif()
        endforeach()
        foreach(key TEST_PREFIX TEST_SUFFIX WORKING_DIRECTORY DISCOVERY_TIMEOUT XML_OUTPUT_DIR DISCOVERY_MODE)
            if(DEFINED arg_${key})
                list(APPEND forwarded ${key} "${arg_${key}}")
            endif()
        endforeach()
        if(DEFINED arg_EXTRA_ARGS)
            list(APPEND forwarded EXTRA_ARGS ${arg_EXTRA_ARGS})
        endif()

        set(list_name "${target}_TESTS")
        if(arg_TEST_LIST)
            set(list_name "${arg_TEST_LIST}")
        endif()
        gtest_discover_tests(${target} ${forwarded} TEST_LIST ${list_name})

        # The tests exist only once discovered, so their properties are set
        # by a file CTest reads after the discovered list (gtest_discover_tests
        # would take each list element as a name or a value of its own).
        set(pairs "")
        foreach(property IN LISTS names)
            string(APPEND pairs " ${property} [==[${value_of_${property}}]==]")
        endforeach()
        if(environment)
            string(APPEND pairs " ENVIRONMENT [==[${environment}]==]")
        endif()
        if(NOT pairs STREQUAL "")
            set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake")
            file(WRITE "${file}" "if(DEFINED ${list_name})\n"
                                 "    set_tests_properties(\${${list_name}} PROPERTIES${pairs})\n"
                                 "endif()\n")
            set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
        endif()
        return()
    endif()

    set(working_directory "${CMAKE_CURRENT_BINARY_DIR}")
    if(arg_WORKING_DIRECTORY)
        set(working_directory "${arg_WORKING_DIRECTORY}")
    endif()

    set(name "${arg_TEST_PREFIX}${target}${arg_TEST_SUFFIX}")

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
        foreach(property IN LISTS names)
            set_property(TEST "${test}" PROPERTY ${property} ${value_of_${property}})
        endforeach()
    endforeach()
endfunction()
