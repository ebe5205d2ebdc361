# Per-platform pieces the JUCE libraries need besides JUCE's module sources.

# Image codecs (JUCE's bundled copies are stripped from Debian's JUCE).
add_library(quorvane_image_libs INTERFACE)

if(WIN32)
    # Static mingw builds from scripts/windows-deps.sh; zlib from Debian's
    # libz-mingw-w64-dev. Static archives by name, so no DLL is imported.
    find_path(QV_PNG_INCLUDE_DIR png.h REQUIRED)
    find_path(QV_JPEG_INCLUDE_DIR jpegint.h REQUIRED)
    find_library(QV_PNG_LIBRARY NAMES libpng16.a REQUIRED)
    find_library(QV_JPEG_LIBRARY NAMES libjpeg.a REQUIRED)
    find_library(QV_ZLIB_LIBRARY NAMES libz.a REQUIRED)
    target_include_directories(quorvane_image_libs SYSTEM INTERFACE
        "${QV_PNG_INCLUDE_DIR}" "${QV_JPEG_INCLUDE_DIR}")
    target_link_libraries(quorvane_image_libs INTERFACE
        "${QV_PNG_LIBRARY}" "${QV_JPEG_LIBRARY}" "${QV_ZLIB_LIBRARY}")
else()
    target_link_libraries(quorvane_image_libs INTERFACE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

# The VST2 shim includes fst from /usr/include, which a cross compiler must
# not search as a whole: forward just fst's folder.
if(CMAKE_CROSSCOMPILING AND TARGET juce_vst2_sdk)
    find_path(QV_FST_HEADER_DIR pluginterfaces/fst/fst.h
              PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(QV_FST_FORWARD_DIR "${CMAKE_BINARY_DIR}/fst-include")
    file(MAKE_DIRECTORY "${QV_FST_FORWARD_DIR}/pluginterfaces")
    file(CREATE_LINK "${QV_FST_HEADER_DIR}/pluginterfaces/fst"
         "${QV_FST_FORWARD_DIR}/pluginterfaces/fst" SYMBOLIC)
    target_include_directories(juce_vst2_sdk SYSTEM INTERFACE "${QV_FST_FORWARD_DIR}")
endif()
