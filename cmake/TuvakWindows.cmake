# The Windows build (cross-compiled with cmake/WindowsToolchain.cmake). Debian's JUCE takes zlib,
# libpng and libjpeg from the system instead of its own copies; on Linux it finds them through
# pkg-config, here they are the static target builds: zlib from the MinGW sysroot, the others
# from scripts/setup-windows.sh.

# Static archives only: an import library would tie the plug-in to a DLL beside it.
set (CMAKE_FIND_LIBRARY_SUFFIXES .a)

find_package (ZLIB REQUIRED)
find_package (PNG REQUIRED)
find_package (JPEG REQUIRED)

target_link_libraries (juce_core INTERFACE ZLIB::ZLIB)
target_link_libraries (juce_graphics INTERFACE PNG::PNG JPEG::JPEG)

# Test programs run under Wine, in a prefix of this build's own.
if (CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set (CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine.sh ${CMAKE_BINARY_DIR}/wine-prefix)
endif ()
