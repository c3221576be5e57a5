# The Debian package of what `cmake --install` puts into a prefix (see
# orvex-package.cmake), under /usr: `cpack -G DEB` in the build directory
# writes orvex-dev_<version>_<architecture>.deb, which
# `apt-get install ./orvex-dev_*.deb` installs with what it needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvex-dev)
set(CPACK_PACKAGE_VENDOR "Orvex")
set(CPACK_PACKAGE_CONTACT "Orvex developers <orvex-dev@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "framework for small OpenGL 1.1 programs written against the Win32 API")
set(CPACK_PACKAGE_DESCRIPTION
    "Static libraries, headers, a CMake package (find_package(orvex)) and a pkg-config file (orvex) for "
    "programs written against the Win32 API with OpenGL 1.1 and GLU, run on this system's display through "
    "Orvex's own Win32 subset: an X11 driver for desktops and a headless one for tests and snapshots. "
    "The API page is in /usr/share/doc/orvex.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)

# The libraries are static: a program linked against them needs what they
# use, each Debian package named for what the CMake package and orvex.pc find
# again (OpenGL, GLU and EGL, pixman, libpng for the headless display's
# pictures, the X11 libraries of the desktop driver, and pkg-config, through
# which the CMake package finds pixman); to run, such a program needs Mesa's
# drivers for its OpenGL contexts. Built with ORVEX_GL=es2, OpenGL 1.1 and
# GLU are the package's own layer on the OpenGL ES 2 contexts EGL makes: the
# programs link no OpenGL or GLU library but still compile against their
# headers, and the package brings OpenGL ES 2's too (libgles-dev, as the
# build itself has it from tools/bootstrap.sh).
set(ORVEX_DEB_DEPENDS libgl-dev libopengl-dev libglu1-mesa-dev libegl-dev libpixman-1-dev libpng-dev pkgconf
                      libgl1-mesa-dri)
if(ORVEX_GL STREQUAL "es2")
  list(APPEND ORVEX_DEB_DEPENDS libgles-dev)
endif()
get_property(orvex_deb_x11 GLOBAL PROPERTY ORVEX_X11_DRIVER)
if(orvex_deb_x11)
  list(APPEND ORVEX_DEB_DEPENDS libx11-dev libxext-dev libxft-dev libxrender-dev libxrandr-dev libxinerama-dev)
endif()
list(JOIN ORVEX_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
