# Installing and packaging. An installed copy is laid out as the binary expects to find it:
#   bin/volley                                the game
#   share/volley/                             its assets (the binary looks in ../share/volley)
#   share/applications/volley.desktop         the desktop entry
#   share/icons/hicolor/256x256/apps/volley.png   the icon the build draws (src/tools)
# `cmake --install <build> --prefix <dir>` installs; `cpack -G DEB` in the build folder makes a
# Debian package of the same files under /usr.

install(TARGETS volley RUNTIME DESTINATION bin)
# The folder's notes for the game's authors are not part of the game.
install(DIRECTORY ${VOLLEY_ASSETS_DIR}/ DESTINATION share/volley PATTERN "*.md" EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/volley.desktop DESTINATION share/applications)
install(FILES ${VOLLEY_ICON_FILE} DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME volley)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait-screen brick-breaking game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Drag to aim, release to launch a volley of balls that bounce off numbered blocks. An endless mode "
    "with a best score and a level mode with stars and unlocks.")
set(CPACK_PACKAGE_CONTACT "Volley developers <volley@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime libraries the binary links, named as Debian 12 names them (so no dpkg-shlibdeps is
# needed to build the package), and the font the window draws its text with.
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libbox2d2, "
    "libsqlite3-0, libpugixml1v5, zlib1g, fonts-dejavu-core")
include(CPack)
