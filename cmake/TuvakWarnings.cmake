# Our own sources: warnings are errors, and no fused multiply-adds (the voice arithmetic is
# bit-exact by design). The framework's module sources keep their own flags.
set (TUVAK_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
     -Wno-missing-field-initializers -Werror
     -ffp-contract=off)

function (tuvak_strict_sources)
    set_source_files_properties (${ARGN} PROPERTIES COMPILE_OPTIONS "${TUVAK_WARNING_FLAGS}")
endfunction ()

# The fuzzing build uses clang, whose warning set differs; the warning policy is held by the
# product and test builds.
if (TUVAK_FUZZ)
    list (REMOVE_ITEM TUVAK_WARNING_FLAGS -Werror)
endif ()
