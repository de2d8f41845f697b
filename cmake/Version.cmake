# The game's version, read from the newest entry of packaging/changelog: the one place that names
# it. The package, the manual page and the metainfo take it from here, and so do the replays, which
# a build plays back only when they were recorded by the same version. Included before src/, whose
# targets compile it in.
set(VOLLEY_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
find_program(VOLLEY_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VOLLEY_PACKAGING_DIR}/changelog)
# volley_changelog_field(<field> <out>): <field> of the newest entry (Version, Maintainer, ...).
function(volley_changelog_field field out)
  execute_process(COMMAND ${VOLLEY_DPKG_PARSECHANGELOG} -l ${VOLLEY_PACKAGING_DIR}/changelog -S ${field}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR value STREQUAL "")
    message(FATAL_ERROR "packaging/changelog: no ${field} in its newest entry")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
volley_changelog_field(Version VOLLEY_VERSION)
