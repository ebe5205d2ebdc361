# One library per window layer, from every .cpp in its folder, depending on the
# layer before it. While a folder has no sources yet, the layer is an interface
# library that only passes its dependency on.
#   quorvane_add_layer(<target> <folder> <dependency>)
function(quorvane_add_layer target folder dependency)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${folder}")
        target_link_libraries(${target} PUBLIC ${dependency} PRIVATE quorvane_warnings)
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${dependency})
    endif()
endfunction()
