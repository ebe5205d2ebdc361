# One library per window layer, from every .cpp in its folder, depending on the
# layer before it.
#   quorvane_add_layer(<target> <folder> <dependency>)
function(quorvane_add_layer target folder dependency)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${folder}")
    target_link_libraries(${target} PUBLIC ${dependency} PRIVATE quorvane_warnings)
    quorvane_unity(${target})
endfunction()
