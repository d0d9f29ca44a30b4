# Our own sources: warnings are errors, and no fused multiply-adds (the voice arithmetic is
# bit-exact by design). The framework's module sources keep their own flags.
set (TUVAK_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
     -Wno-missing-field-initializers -Werror
     -ffp-contract=off)

function (tuvak_strict_sources)
    set_source_files_properties (${ARGN} PROPERTIES COMPILE_OPTIONS "${TUVAK_WARNING_FLAGS}")
endfunction ()
