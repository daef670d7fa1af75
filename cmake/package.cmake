# The Debian package, made by CPack from the install rules (scripts/package builds it
# into build/packages/). Its version is the project's; the libraries it needs are found
# by dpkg-shlibdeps from the installed game itself.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantreller)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${VT_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${VT_AUTHOR} <${VT_MAINTAINER_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game of flipping tiles of coloured rings")
set(CPACK_PACKAGE_DESCRIPTION "Vantreller is a single-player puzzle game about tiles made of concentric
coloured rings. Drag a tile onto a neighbour: the two flip over their shared
edge and swap places mirrored, ring by ring. Three or more tiles joined by
matching edges form a group and lose their outer rings.
.
It offers a campaign of hand-made levels, a new set of generated puzzles
every day and an endless mode.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VT_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The default face falls back to this font when the data holds none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
include(CPack)
