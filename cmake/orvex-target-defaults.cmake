# orvex_target_defaults(<target>): what every target of this tree is compiled
# with: the project's warnings, as errors when ORVEX_WERROR is on, and the
# tree's root as include directory. All of it is the target's own (PRIVATE),
# so none of it reaches the targets of a project that brings Orvex in.
#
# ORVEX_WARNINGS holds the same options, -Werror included, for a CMake file
# that passes them itself.
set(ORVEX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
if(ORVEX_WERROR)
  list(APPEND ORVEX_WARNINGS -Werror)
endif()

function(orvex_target_defaults target)
  target_compile_options(${target} PRIVATE ${ORVEX_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
