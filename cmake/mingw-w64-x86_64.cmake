# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix thread
# model: the win32 one has no std::mutex or std::thread).
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 ...
#
# Libraries Debian has no mingw build of (libpng, libjpeg, GoogleTest) come
# from scripts/windows-deps.sh, installed under .deps/mingw64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QV_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${QV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${QV_MINGW_TRIPLE}-windres)

get_filename_component(QV_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

if(DEFINED ENV{QV_MINGW_DEPS_PREFIX})
    set(QV_MINGW_DEPS_PREFIX "$ENV{QV_MINGW_DEPS_PREFIX}")
else()
    set(QV_MINGW_DEPS_PREFIX "${QV_SOURCE_ROOT}/.deps/mingw64")
endif()

set(CMAKE_FIND_ROOT_PATH "/usr/${QV_MINGW_TRIPLE}" "${QV_MINGW_DEPS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The DLLs and executables must import nothing but system DLLs.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()

# Windows test binaries run under Wine in a project-local prefix, also when
# test discovery runs them during the build.
if(DEFINED ENV{WINEPREFIX})
    set(QV_WINEPREFIX "$ENV{WINEPREFIX}")
else()
    set(QV_WINEPREFIX "${QV_SOURCE_ROOT}/.wine")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env "WINEPREFIX=${QV_WINEPREFIX}" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=" wine)
