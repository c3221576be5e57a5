# The browser build (the web preset): emscripten's own toolchain file, from
# Debian's emscripten package, and what the build adds to it. Installed by
# tools/bootstrap.sh web, as is everything named here.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE ORVEX_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE em_config_status ERROR_QUIET)
set(ORVEX_EMSCRIPTEN_TOOLCHAIN ${ORVEX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
if(NOT em_config_status EQUAL 0 OR NOT EXISTS ${ORVEX_EMSCRIPTEN_TOOLCHAIN})
  message(FATAL_ERROR "emscripten was not found: tools/bootstrap.sh web installs it")
endif()
include(${ORVEX_EMSCRIPTEN_TOOLCHAIN})

# pixman, which the regions are made of, built for WebAssembly by the
# bootstrap; pkg-config looks there alone, never at the build machine's own.
get_filename_component(ORVEX_WEB_DEPS_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix ABSOLUTE)
if(NOT EXISTS ${ORVEX_WEB_DEPS_PREFIX}/lib/pkgconfig/pixman-1.pc)
  message(FATAL_ERROR "pixman for WebAssembly is not in ${ORVEX_WEB_DEPS_PREFIX}: tools/bootstrap.sh web builds it")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${ORVEX_WEB_DEPS_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${ORVEX_WEB_DEPS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# emcc's optimiser, which runs at link time from -O2 on, loads the Node module
# acorn from the directory where Debian's Node packages live; a Node.js that
# did not come from Debian does not look there.
set(ORVEX_NODE_MODULES /usr/share/nodejs)
if(NOT EXISTS ${ORVEX_NODE_MODULES}/acorn)
  message(FATAL_ERROR "the Node module acorn is not in ${ORVEX_NODE_MODULES}: tools/bootstrap.sh web installs it")
endif()
foreach(lang C CXX)
  set(CMAKE_${lang}_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ORVEX_NODE_MODULES})
endforeach()
