# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix-threads flavour, which
# std::thread and JUCE's threads need). Libraries come from the MinGW sysroot (zlib) and from the
# prefix that scripts/setup-windows.sh fills (libpng, libjpeg-turbo, googletest).
#
# Debian's JUCE package is found only through JUCE_DIR given on the command line: its config lives
# in the host's library folder, outside the target roots searched below. Its juceaide is a host
# program and runs as it is.

set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (TUVAK_MINGW_TRIPLE x86_64-w64-mingw32)
set (CMAKE_C_COMPILER ${TUVAK_MINGW_TRIPLE}-gcc-posix)
set (CMAKE_CXX_COMPILER ${TUVAK_MINGW_TRIPLE}-g++-posix)
set (CMAKE_RC_COMPILER ${TUVAK_MINGW_TRIPLE}-windres)

if (NOT TUVAK_WINDOWS_DEPS)
    get_filename_component (TUVAK_WINDOWS_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build-windows-deps/${TUVAK_MINGW_TRIPLE}
                            ABSOLUTE)
endif ()

set (CMAKE_FIND_ROOT_PATH /usr/${TUVAK_MINGW_TRIPLE} ${TUVAK_WINDOWS_DEPS})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static, the compiler's runtime and winpthread included: a plug-in binary that needs
# DLLs beside it does not load in a host.
set (CMAKE_EXE_LINKER_FLAGS_INIT -static)
set (CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set (CMAKE_MODULE_LINKER_FLAGS_INIT -static)
