# orvex_target_defaults(<target>): what every target of this tree is built
# with: the project's warnings (ORVEX_WARNINGS) and the source root as its
# include directory, from which every header of the tree is named
# ("platform/win32.h", "framework/orvex.h", ...). Both are the target's own
# (PRIVATE); a library that programs outside the tree include from states
# its include directories itself.
function(orvex_target_defaults target)
  cmake_path(GET CMAKE_CURRENT_FUNCTION_LIST_DIR PARENT_PATH source_root)
  target_compile_options(${target} PRIVATE ${ORVEX_WARNINGS})
  target_include_directories(${target} PRIVATE ${source_root})
endfunction()
