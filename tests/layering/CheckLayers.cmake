# Fails when a file of the core library includes a header from a folder that
# comes after its own: sound < midi < files < link < plugin, where midi may not
# use sound or files, and files may not use midi.
#   cmake -DCORE_DIR=<core folder> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.22)

set(allowed_sound  sound)
set(allowed_midi   midi)
set(allowed_files  sound files)
set(allowed_link   sound midi files link)
set(allowed_plugin sound midi files link plugin)
set(folders sound midi files link plugin)

set(faults "")
foreach(folder ${folders})
    file(GLOB sources "${CORE_DIR}/${folder}/*.h" "${CORE_DIR}/${folder}/*.cpp")
    foreach(source ${sources})
        file(STRINGS "${source}" includes REGEX "^#include \"")
        foreach(line ${includes})
            string(REGEX MATCH "^#include \"([^/\"]+)/" match "${line}")
            if(match)
                set(used "${CMAKE_MATCH_1}")
                if(used IN_LIST folders AND NOT used IN_LIST allowed_${folder})
                    string(APPEND faults "\n  ${source}: ${line}")
                endif()
            elseif(line MATCHES "^#include \"[^/\"]+\\.h\"" AND NOT line MATCHES "FactoryImageData|EmbeddedImages")
                # Headers of the core library are always named with their folder.
                string(APPEND faults "\n  ${source}: ${line} (no folder)")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes against the layer order:${faults}")
endif()
