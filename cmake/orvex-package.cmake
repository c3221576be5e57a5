# Orvex as a package for programs outside this tree: the targets under the
# names a consumer uses (orvex::orvex, orvex::headless), the same in this
# build (for a project that brings Orvex in with add_subdirectory or
# FetchContent) as in the installed package; and, with ORVEX_INSTALL, what
# `cmake --install` puts into a prefix:
#
#   include/orvex/framework/...   framework/orvex.h and every header it includes
#   include/orvex/platform/...    platform/win32.h; headless/headless.h (not on Windows)
#   lib/liborvex.a; not on Windows: lib/liborvex_platform.a (the driver table),
#     liborvex_platform_core.a and a library for each display driver; with
#     ORVEX_GL=es2, the OpenGL 1.1 layer's liborvex_gl.a and liborvex_gl_names.a
#   lib/cmake/orvex/              orvex-config.cmake, its version file, the exported targets
#   lib/pkgconfig/orvex.pc
#   share/doc/orvex/api.md        the API page
#
# Consumers include "framework/orvex.h" (and "platform/headless/headless.h"),
# as the code of this tree does.
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/orvex-public-headers.cmake)

set(ORVEX_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/orvex)
set(ORVEX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/orvex)

# ---- targets -------------------------------------------------------------------

add_library(orvex::orvex ALIAS orvex)
# framework/orvex.h needs C++17, platform/headless/headless.h C++20.
target_compile_features(orvex PUBLIC cxx_std_17)
set(ORVEX_EXPORTED_TARGETS orvex)
set(ORVEX_HEADER_ROOTS framework/orvex.h platform/win32.h)
if(TARGET orvex_platform)
  set_target_properties(orvex_platform PROPERTIES EXPORT_NAME platform)
  set_target_properties(orvex_platform_core PROPERTIES EXPORT_NAME platform_core)
  set_target_properties(orvex_headless_driver PROPERTIES EXPORT_NAME headless_driver)
  list(APPEND ORVEX_EXPORTED_TARGETS orvex_platform orvex_platform_core orvex_headless_driver)
  if(TARGET orvex_x11_driver)
    set_target_properties(orvex_x11_driver PROPERTIES EXPORT_NAME x11_driver)
    list(APPEND ORVEX_EXPORTED_TARGETS orvex_x11_driver)
  endif()
  # The headless display's test interface (platform/headless/headless.h):
  # screen size, input as a display would deliver it, answers to message
  # boxes, the frames handed to SwapBuffers; with the framework.
  add_library(orvex_headless INTERFACE)
  set_target_properties(orvex_headless PROPERTIES EXPORT_NAME headless)
  target_link_libraries(orvex_headless INTERFACE orvex orvex_headless_driver)
  target_compile_features(orvex_headless INTERFACE cxx_std_20)
  add_library(orvex::headless ALIAS orvex_headless)
  list(APPEND ORVEX_EXPORTED_TARGETS orvex_headless)
  list(APPEND ORVEX_HEADER_ROOTS platform/headless/headless.h)
endif()
if(ORVEX_GL STREQUAL "es2")
  # OpenGL 1.1 and GLU are the framework's own layer: its two libraries go along.
  set_target_properties(orvex_gl PROPERTIES EXPORT_NAME gl)
  set_target_properties(orvex_gl_names PROPERTIES EXPORT_NAME gl_names)
  list(APPEND ORVEX_EXPORTED_TARGETS orvex_gl orvex_gl_names)
endif()

if(NOT ORVEX_INSTALL)
  return()
endif()

# ---- headers, libraries, exported targets, the API page ----------------------------

orvex_public_headers(ORVEX_PUBLIC_HEADERS ${ORVEX_HEADER_ROOTS})
foreach(header IN LISTS ORVEX_PUBLIC_HEADERS)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${ORVEX_INSTALL_INCLUDEDIR}/${dir})
endforeach()

install(TARGETS ${ORVEX_EXPORTED_TARGETS} EXPORT orvex-targets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT orvex-targets NAMESPACE orvex:: FILE orvex-targets.cmake DESTINATION ${ORVEX_INSTALL_CMAKEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/api.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvex)

# ---- the CMake package ------------------------------------------------------------

# What the config file must find again for the exported link requirements.
get_property(ORVEX_PACKAGE_X11 GLOBAL PROPERTY ORVEX_X11_DRIVER)
if(ORVEX_PACKAGE_X11)
  set(ORVEX_PACKAGE_X11 ON)
else()
  set(ORVEX_PACKAGE_X11 OFF)
endif()
set(ORVEX_PACKAGE_GL ${ORVEX_GL})
if(WIN32)
  set(ORVEX_PACKAGE_WINDOWS ON)
else()
  set(ORVEX_PACKAGE_WINDOWS OFF)
endif()

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/orvex-config.cmake.in
                              ${PROJECT_BINARY_DIR}/package/orvex-config.cmake
                              INSTALL_DESTINATION ${ORVEX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/orvex-config-version.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/orvex-config.cmake ${PROJECT_BINARY_DIR}/package/orvex-config-version.cmake
        DESTINATION ${ORVEX_INSTALL_CMAKEDIR})

# ---- the pkg-config file ----------------------------------------------------------

# The libraries are static: what they use inside goes to Requires.private and
# Libs.private, which `pkg-config --static` adds.
if(WIN32)
  set(ORVEX_PC_REQUIRES "")
  set(ORVEX_PC_REQUIRES_PRIVATE "")
  set(ORVEX_PC_LIBS "-lorvex -lglu32 -lopengl32 -lgdi32 -luser32")
  set(ORVEX_PC_LIBS_PRIVATE "-lcomctl32")
else()
  set(ORVEX_PC_REQUIRES "opengl glu")
  set(ORVEX_PC_REQUIRES_PRIVATE "egl pixman-1 libpng")
  if(ORVEX_PACKAGE_X11)
    string(APPEND ORVEX_PC_REQUIRES_PRIVATE " x11 xext xft xrender xrandr xinerama")
  endif()
  # The driver table comes before the core that reads it: the link is told
  # to take it (as the exported targets' link options do).
  set(ORVEX_PC_LIBS "-Wl,--undefined=orvex_driver_table -lorvex -lorvex_platform -lorvex_headless_driver")
  if(ORVEX_PACKAGE_X11)
    string(APPEND ORVEX_PC_LIBS " -lorvex_x11_driver")
  endif()
  string(APPEND ORVEX_PC_LIBS " -lorvex_platform_core")
  set(ORVEX_PC_LIBS_PRIVATE "")
  if(ORVEX_GL STREQUAL "es2")
    set(ORVEX_PC_REQUIRES "egl")
    string(APPEND ORVEX_PC_LIBS " -lorvex_gl_names -lorvex_gl")
  endif()
endif()
# The prefix is found from the file's own place, so the installed tree can
# be moved (and `cmake --install --prefix` chosen at install time).
file(RELATIVE_PATH ORVEX_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" ORVEX_PC_TO_PREFIX "${ORVEX_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvex.pc.in ${PROJECT_BINARY_DIR}/package/orvex.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/orvex.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
