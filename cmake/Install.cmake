# `cmake --install` lays the game out as a desktop program: bin/makeover, its resources under
# share/makeover/assets (where the program looks when no assets folder sits beside it), a desktop entry, an
# icon and the AppStream metainfo. `cpack -G DEB` packs the same layout as a Debian package.
include(GNUInstallDirs)

install(TARGETS makeover RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/makeover/assets)
install(FILES ${CMAKE_SOURCE_DIR}/dist/makeover.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/makeover.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/dist/makeover.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME makeover)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Makeover studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A makeover game for children")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Makeover studio <games@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends comes from the shared libraries the program links (dpkg-shlibdeps); SDL opens the EGL loader and
# the GL driver at run time, so those are named here (without libegl1 no window or offscreen surface opens).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libegl-mesa0, libgl1-mesa-dri")
include(CPack)
