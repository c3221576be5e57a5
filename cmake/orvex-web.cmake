# The browser build's own parts, for the web preset (cmake/web.cmake):
#
# - The image-file generators, built for the build machine in
#   build/web/native and run at build time: the grass program's seven image
#   files go to build/web/files/grass, the image-buttons example's pictures
#   to build/web/files/buttons.
# - orvex_add_web_page(TARGET TITLE title [FILES name]): makes a program a
#   page in the build's bin directory: TARGET.html (written from
#   cmake/web-page.html.in), its script TARGET.js and TARGET.wasm, and, with
#   FILES, TARGET.data, which holds the files of build/web/files/<name> and
#   puts them into the program's working directory before main runs.
#
# The pages of the programs, grass.html, hello.html and buttons.html, run
# on the web display driver (platform/web) with WebGL contexts under the
# OpenGL layer (ORVEX_GL=es2).

include(ExternalProject)
include(${CMAKE_CURRENT_LIST_DIR}/orvex-data-files.cmake)

set(ORVEX_NATIVE_DIR ${PROJECT_BINARY_DIR}/native)
set(ORVEX_WEB_FILES_DIR ${PROJECT_BINARY_DIR}/files)
set(ORVEX_TEXGEN ${ORVEX_NATIVE_DIR}/bin/texgen)
set(ORVEX_BUTTONGEN ${ORVEX_NATIVE_DIR}/bin/buttongen)

# The tree configured again for the build machine, of which only the
# generators are built (by this build's make, where it is make, so that they
# share its jobs).
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(native_build $(MAKE) texgen buttongen)
else()
  set(native_build ${CMAKE_COMMAND} --build <BINARY_DIR> --target texgen buttongen)
endif()
ExternalProject_Add(native_generators
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${ORVEX_NATIVE_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCHMARKS=OFF
             -DORVEX_BUILD_FUZZERS=OFF
  LOG_CONFIGURE TRUE  # into build/web/native_generators-prefix/src/native_generators-stamp
  LOG_OUTPUT_ON_FAILURE TRUE
  BUILD_COMMAND ${native_build}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${ORVEX_TEXGEN} ${ORVEX_BUTTONGEN}
  INSTALL_COMMAND "")

# orvex_web_files(NAME GENERATOR FILES...): the generator writes FILES into
# build/web/files/NAME; the target NAME_web_files stands for them.
function(orvex_web_files name generator)
  set(dir ${ORVEX_WEB_FILES_DIR}/${name})
  list(TRANSFORM ARGN PREPEND ${dir}/ OUTPUT_VARIABLE paths)
  add_custom_command(OUTPUT ${paths}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                     COMMAND ${generator} ${dir}
                     DEPENDS native_generators ${generator}
                     COMMENT "Generating the files of ${name} for the browser"
                     VERBATIM)
  add_custom_target(${name}_web_files ALL DEPENDS ${paths})
  set_property(TARGET ${name}_web_files PROPERTY ORVEX_FILES ${paths})
endfunction()

orvex_web_files(grass ${ORVEX_TEXGEN} ${ORVEX_GRASS_IMAGE_FILES})
orvex_web_files(buttons ${ORVEX_BUTTONGEN} ${ORVEX_BUTTON_PICTURES})

function(orvex_add_web_page target)
  cmake_parse_arguments(PAGE "" "TITLE;FILES" "" ${ARGN})
  if(NOT PAGE_TITLE)
    message(FATAL_ERROR "orvex_add_web_page(${target}): TITLE is missing")
  endif()
  if(PAGE_FILES)
    get_target_property(files ${PAGE_FILES}_web_files ORVEX_FILES)
    add_dependencies(${target} ${PAGE_FILES}_web_files)
    # Packed at link time, so the page is linked again when a file changes.
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${ORVEX_WEB_FILES_DIR}/${PAGE_FILES}@/")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
  endif()
  # The page calls main and then exit (see the page's script).
  target_link_options(${target} PRIVATE "SHELL:-sEXPORTED_FUNCTIONS=_main,_exit"
                                        "SHELL:-sEXPORTED_RUNTIME_METHODS=ccall")
  set(ORVEX_PAGE_TITLE ${PAGE_TITLE})
  set(ORVEX_PAGE_SCRIPT ${target}.js)
  set(ORVEX_PAGE_EXTRA "")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/web-page.html.in ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${target}.html
                 @ONLY)
endfunction()

# orvex_add_web_benchmark_page(TARGET PAGE TITLE title): PAGE.html, a second
# page of the program TARGET (its script, wasm and files) that also shows the
# benchmark's figures (benchmarks/web/web_benchmark.js): the program's time
# for each frame before it presents it, and the time to the first frame.
function(orvex_add_web_benchmark_page target page)
  cmake_parse_arguments(PAGE "" "TITLE" "" ${ARGN})
  set(ORVEX_PAGE_TITLE ${PAGE_TITLE})
  set(ORVEX_PAGE_SCRIPT ${target}.js)
  set(ORVEX_PAGE_EXTRA "<script src=\"web_benchmark.js\"></script>")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/web-page.html.in ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${page}.html @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/benchmarks/web/web_benchmark.js ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/web_benchmark.js
                 COPYONLY)
endfunction()
