# cpack (or the "package" target): a Debian package of what cmake --install puts in place, for
# /usr. Its dependencies are the runtime libraries the programs link (dpkg-shlibdeps reads them
# off the binaries), never the -dev packages the build needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME slidefall)
set(CPACK_PACKAGE_VENDOR ${SLIDEFALL_COMPANY})
set(CPACK_PACKAGE_CONTACT "${SLIDEFALL_COMPANY} <slidefall@vantrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "A puzzle game for one player in a portrait window. Drag blocks \
along their rows: full rows break and score, rainbow blocks break their neighbours, and a new row \
rises after every move.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SLIDEFALL_HOMEPAGE})
# CPack runs `file` on each installed file to find the programs it asks dpkg-shlibdeps about.
find_program(SLIDEFALL_SHLIBDEPS dpkg-shlibdeps)
find_program(SLIDEFALL_FILE file)
if(SLIDEFALL_SHLIBDEPS AND SLIDEFALL_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # Without dpkg-dev or file, the runtime packages by name (Debian 12's).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libpng16-16, libfmt9, libstdc++6")
endif()
include(CPack)
