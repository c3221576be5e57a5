# orvex_target_defaults(<target>): what every target of this tree is built
# with: the project's warnings (ORVEX_WARNINGS), as errors when ORVEX_WERROR
# is on, and the source root as its include directory, from which every
# header of the tree is named ("platform/win32.h", "framework/orvex.h", ...).
# The source root is this file's parent folder, Orvex's own also inside
# another project's build. Both are the target's own (PRIVATE), so none of it
# reaches the targets of a project that brings Orvex in; a library that
# programs outside the tree include from states its include directories
# itself.
set(ORVEX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
if(ORVEX_WERROR)
  list(APPEND ORVEX_WARNINGS -Werror)
endif()

function(orvex_target_defaults target)
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH source_root)
  target_compile_options(${target} PRIVATE ${ORVEX_WARNINGS})
  target_include_directories(${target} PRIVATE ${source_root})
endfunction()
