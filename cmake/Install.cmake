# Installing and packaging. An installed copy is laid out as the binary expects to find it and as
# Debian lays out a game:
#   games/volley                              the game (VOLLEY_INSTALL_BINDIR)
#   share/volley/                             its assets (the binary looks in ../share/volley)
#   share/applications/volley.desktop         the desktop entry
#   share/icons/hicolor/256x256/apps/volley.png   the icon the build draws (src/tools)
#   share/man/man6/volley.6.gz                the manual page, made from the game's own --help
#   share/metainfo/<id>.metainfo.xml          what software centres list (AppStream)
#   share/doc/volley/copyright, changelog.gz  the licences and the release history
# `cmake --install <build> --prefix <dir>` installs; `cpack -G DEB` in the build folder makes a
# Debian package of the same files under /usr. The files that packaging/ holds are the sources of
# all but the first four.

# Debian puts the binaries of games in /usr/games, which its default PATH holds; a user's own
# installation under ~/.local may want bin, which their PATH holds.
set(VOLLEY_INSTALL_BINDIR games CACHE STRING "Where under the prefix the binary is installed")

set(VOLLEY_HOMEPAGE https://volleygame.org/)
set(VOLLEY_APPSTREAM_ID org.volleygame.volley)

# The newest entry of the changelog is the one place that names the version (VOLLEY_VERSION, read
# in cmake/Version.cmake), its date and the maintainer: the package, the manual page and the
# metainfo all take them from there.
volley_changelog_field(Maintainer VOLLEY_MAINTAINER)
volley_changelog_field(Timestamp VOLLEY_RELEASE_EPOCH)
# string(TIMESTAMP) reads SOURCE_DATE_EPOCH when it is set, which turns the entry's time into a date.
set(outer_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${VOLLEY_RELEASE_EPOCH})
string(TIMESTAMP VOLLEY_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${outer_epoch}")

install(TARGETS volley RUNTIME DESTINATION ${VOLLEY_INSTALL_BINDIR})
# The folder's notes for the game's authors are not part of the game.
install(DIRECTORY ${VOLLEY_ASSETS_DIR}/ DESTINATION share/volley PATTERN "*.md" EXCLUDE)
install(FILES ${VOLLEY_PACKAGING_DIR}/volley.desktop DESTINATION share/applications)
install(FILES ${VOLLEY_ICON_FILE} DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${VOLLEY_PACKAGING_DIR}/copyright DESTINATION share/doc/volley)

# Debian's documentation is compressed with gzip -9n (no name or time inside, so that the same
# changelog makes the same file).
set(doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(${VOLLEY_PACKAGING_DIR}/changelog ${doc_dir}/changelog COPYONLY)
add_custom_command(OUTPUT ${doc_dir}/changelog.gz
                   COMMAND gzip -9n --force --keep ${doc_dir}/changelog
                   DEPENDS ${doc_dir}/changelog
                   VERBATIM)
install(FILES ${doc_dir}/changelog.gz DESTINATION share/doc/volley)
set(packaged_files ${doc_dir}/changelog.gz)

# The manual page and the screenshots are made by running the game the build made, which a cross
# build (the browser's) cannot do; nothing installs that build.
if(NOT CMAKE_CROSSCOMPILING)
  # The manual page is help2man's reading of `volley --help`, so it says what the binary does. The
  # build tree's copy names its own folders as the defaults of --assets; the page says where an
  # installed copy looks instead (a small script between help2man and the game puts them so).
  find_program(VOLLEY_HELP2MAN help2man REQUIRED)
  set(man_dir ${PROJECT_BINARY_DIR}/man)
  cmake_path(SET built_share NORMALIZE "${PROJECT_BINARY_DIR}/../share/volley")
  file(GENERATE OUTPUT ${man_dir}/volley
       CONTENT "#!/bin/bash\nset -o pipefail\n\"$<TARGET_FILE:volley>\" \"$@\" | sed -e 's|${built_share}|../share/volley beside the binary|g' -e 's|${VOLLEY_ASSETS_DIR}|the source tree'\\''s assets|g'\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                        WORLD_EXECUTE)
  add_custom_command(OUTPUT ${man_dir}/volley.6.gz
                     COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${VOLLEY_RELEASE_EPOCH}
                             ${VOLLEY_HELP2MAN} --no-info --section=6 --version-string=${VOLLEY_VERSION}
                             "--name=portrait-screen brick-breaking game"
                             --include=${VOLLEY_PACKAGING_DIR}/volley.h2m --output=${man_dir}/volley.6
                             ${man_dir}/volley
                     COMMAND gzip -9n --force ${man_dir}/volley.6
                     DEPENDS volley ${man_dir}/volley ${VOLLEY_PACKAGING_DIR}/volley.h2m
                     COMMENT "Writing the manual page from volley --help"
                     VERBATIM)
  install(FILES ${man_dir}/volley.6.gz DESTINATION share/man/man6)
  list(APPEND packaged_files ${man_dir}/volley.6.gz)

  # The screenshots that the metainfo lists, drawn by the game headless from a fresh data folder
  # (a saved best score would show on the menu). Software centres fetch screenshots from the web, so
  # the metainfo names them under the homepage's screenshots/, where they are to be put; the package
  # does not carry them.
  set(VOLLEY_SCREENSHOT_DIR ${PROJECT_BINARY_DIR}/screenshots)
  set(screenshot_size 1080x1920)
  set(screenshots_xml "")
  # The pictures change with the authored data as much as with the binary.
  file(GLOB_RECURSE screenshot_assets CONFIGURE_DEPENDS ${VOLLEY_ASSETS_DIR}/*.json)
  function(volley_screenshot name caption)
    set(data ${VOLLEY_SCREENSHOT_DIR}/data-${name})
    set(picture ${VOLLEY_SCREENSHOT_DIR}/${name}.png)
    add_custom_command(OUTPUT ${picture}
                       COMMAND ${CMAKE_COMMAND} -E rm -rf ${data}
                       COMMAND volley --headless ${ARGN} --screen ${screenshot_size} --data-dir ${data}
                               --screenshot ${picture}
                       COMMAND ${CMAKE_COMMAND} -E rm -rf ${data}
                       DEPENDS volley ${screenshot_assets}
                       COMMENT "Drawing the screenshot ${name}.png"
                       VERBATIM)
    string(REPLACE "x" ";" size ${screenshot_size})
    list(GET size 0 width)
    list(GET size 1 height)
    set(type "")
    if(screenshots_xml STREQUAL "")
      set(type " type=\"default\"")
    endif()
    string(APPEND screenshots_xml
           "    <screenshot${type}>\n"
           "      <caption>${caption}</caption>\n"
           "      <image type=\"source\" width=\"${width}\" height=\"${height}\">"
           "${VOLLEY_HOMEPAGE}screenshots/${name}.png</image>\n"
           "    </screenshot>\n")
    set(screenshots_xml "${screenshots_xml}" PARENT_SCOPE)
    set(packaged_files ${packaged_files} ${picture} PARENT_SCOPE)
  endfunction()
  volley_screenshot(endless "A volley on its way through the numbered blocks" --mode endless --autoplay
                    --frames 1500)
  volley_screenshot(menu "The main menu" --frames 60)
  volley_screenshot(levels "The levels, each with the stars it was won with" --scene LevelSelected --frames 60)

  set(VOLLEY_SCREENSHOTS_XML "${screenshots_xml}")
  set(metainfo ${PROJECT_BINARY_DIR}/metainfo/${VOLLEY_APPSTREAM_ID}.metainfo.xml)
  configure_file(${VOLLEY_PACKAGING_DIR}/volley.metainfo.xml.in ${metainfo} @ONLY)
  install(FILES ${metainfo} DESTINATION share/metainfo)
endif()
# The install test installs this build, so it builds these first.
add_custom_target(volley_packaged_files ALL DEPENDS ${packaged_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME volley)
set(CPACK_PACKAGE_VERSION ${VOLLEY_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait-screen brick-breaking game")
# Debian shows the description as it is written: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Drag to aim, release to launch a volley of balls that bounce off numbered\n"
    "blocks before they reach the line. An endless mode with a best score and\n"
    "a level mode with stars and unlocks.")
set(CPACK_PACKAGE_CONTACT "${VOLLEY_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VOLLEY_HOMEPAGE})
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
