# cmake -DOBJDUMP=<objdump> -DBINARY=<inner .vst3 file> -P CheckWindowsBinary.cmake
#
# Reads the Windows binary's export and import tables: a host looks up GetPluginFactory, InitDll
# and ExitDll by name, and loads the binary alone, with only the system's DLLs beside it.

cmake_policy (SET CMP0057 NEW)

execute_process (COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE dump ERROR_VARIABLE errors RESULT_VARIABLE result)

if (NOT result EQUAL 0)
    message (FATAL_ERROR "${OBJDUMP} could not read ${BINARY}: ${errors}")
endif ()

if (NOT dump MATCHES "file format pei-x86-64")
    message (SEND_ERROR "not a 64-bit Windows binary: ${BINARY}")
endif ()

# The export name table: its heading, then entries that read "[   1] GetPluginFactory".
string (REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t\\[ *[0-9]+\\] [^\n]+\n)*" table "${dump}")
string (REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_]*" exports "${table}")
string (REGEX REPLACE "\\[ *[0-9]+\\] " "" exports "${exports}")

foreach (entry GetPluginFactory InitDll ExitDll)
    if (NOT entry IN_LIST exports)
        message (SEND_ERROR "${entry} is not exported (exports: ${exports})")
    endif ()
endforeach ()

# The compiler's runtime (libstdc++-6, libgcc_s_seh-1, libwinpthread-1) and the libraries' own
# DLLs (libpng16, libjpeg-62, zlib1) all start so; the system's DLLs never do.
string (REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
string (REPLACE "DLL Name: " "" imports "${imports}")

foreach (dll IN LISTS imports)
    string (TOLOWER "${dll}" name)

    if (name MATCHES "^(lib|zlib)")
        message (SEND_ERROR "needs ${dll} beside it: link it statically")
    endif ()
endforeach ()

message (STATUS "exports: ${exports}")
message (STATUS "imports: ${imports}")
