# Installing and packaging: the dravenkit-quorvel command in bin/, the bare demo in
# libexec/dravenkit-quorvel/, everything the demo reads in share/dravenkit-quorvel/, and
# what a desktop and Debian look for: manual page, menu entry, icons, AppStream data,
# copyright and changelog. CPack makes a .deb and a .tar.gz from these rules.
include(GNUInstallDirs)

# The packages hold only the demo and its data: installing should not first build every
# test, tool and benchmark. Build the demo and package-files, then install
# (scripts/make-packages.sh does).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Everything goes into both packages but the archive's own README and licence.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME demo)

set(DEMO_PACKAGE_NAME dravenkit-quorvel)
set(DEMO_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/${DEMO_PACKAGE_NAME})
# The bare executable is not a command: it only works from the data folder.
set(DEMO_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/${DEMO_PACKAGE_NAME})
set(DEMO_INSTALLED_BINARY ${DEMO_PACKAGE_NAME}-demo)
set(DEMO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${DEMO_PACKAGE_NAME})
set(DEMO_METAINFO_ID example.c_seed_bc476f89.dravenkit_quorvel)
set(DEMO_PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging)
set(DEMO_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

install(PROGRAMS $<TARGET_FILE:demo> DESTINATION ${DEMO_LIBEXEC_DIR} RENAME ${DEMO_INSTALLED_BINARY})
install(DIRECTORY ${DEMO_DATA_DIR}/ DESTINATION ${DEMO_SHARE_DIR})

# The launcher finds the data and the demo from its own place, so that it works both
# under /usr and in an unpacked archive.
file(RELATIVE_PATH DEMO_BIN_TO_SHARE /${CMAKE_INSTALL_BINDIR} /${DEMO_SHARE_DIR})
file(RELATIVE_PATH DEMO_BIN_TO_LIBEXEC /${CMAKE_INSTALL_BINDIR} /${DEMO_LIBEXEC_DIR})
configure_file(${DEMO_PACKAGING_SOURCE}/dravenkit-quorvel.in ${DEMO_PACKAGING_OUT}/${DEMO_PACKAGE_NAME} @ONLY)
install(PROGRAMS ${DEMO_PACKAGING_OUT}/${DEMO_PACKAGE_NAME} DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian wants manual pages and changelogs compressed without a file name or time stamp.
function(demo_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

configure_file(${DEMO_PACKAGING_SOURCE}/dravenkit-quorvel.6.in ${DEMO_PACKAGING_OUT}/${DEMO_PACKAGE_NAME}.6 @ONLY)
demo_gzip(${DEMO_PACKAGING_OUT}/${DEMO_PACKAGE_NAME}.6 ${DEMO_PACKAGING_OUT}/${DEMO_PACKAGE_NAME}.6.gz)
demo_gzip(${DEMO_PACKAGING_SOURCE}/changelog ${DEMO_PACKAGING_OUT}/changelog.gz)
set(DEMO_PACKAGING_FILES ${DEMO_PACKAGING_OUT}/${DEMO_PACKAGE_NAME}.6.gz ${DEMO_PACKAGING_OUT}/changelog.gz)
install(FILES ${DEMO_PACKAGING_OUT}/${DEMO_PACKAGE_NAME}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DEMO_PACKAGING_SOURCE}/copyright ${DEMO_PACKAGING_OUT}/changelog.gz DESTINATION ${DEMO_DOC_DIR})

# The menu entry's icons: our logo scaled to the theme's usual sizes.
foreach(size 48 128 256)
  set(icon ${DEMO_PACKAGING_OUT}/icons/${size}/${DEMO_PACKAGE_NAME}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_PACKAGING_OUT}/icons/${size}
    COMMAND ffmpeg -loglevel error -y -i ${DEMO_DATA_DIR}/dravenkit-quorvel-colored.png
      -vf scale=${size}:${size}:flags=lanczos -pix_fmt rgba ${icon}
    DEPENDS ${DEMO_DATA_DIR}/dravenkit-quorvel-colored.png VERBATIM)
  list(APPEND DEMO_PACKAGING_FILES ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# ffmpeg scales the icons: without it they stay out of the default build, not out of the packages.
find_program(DEMO_FFMPEG ffmpeg)
demo_needs(icons_needs "the package's icons, from the default build" DEMO_FFMPEG ffmpeg)
if(icons_needs)
  set(icons_in_all ALL)
endif()
add_custom_target(package-files ${icons_in_all} DEPENDS ${DEMO_PACKAGING_FILES})

install(FILES ${DEMO_PACKAGING_SOURCE}/${DEMO_PACKAGE_NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The AppStream data names the release the changelog's newest entry makes, on its date:
# the trailer line's "Mon, 14 Dec 2026 17:00:00 +0000" becomes 2026-12-14.
file(STRINGS ${DEMO_PACKAGING_SOURCE}/changelog DEMO_CHANGELOG_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
if(NOT DEMO_CHANGELOG_TRAILER MATCHES ", +([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in its newest entry's trailer line")
endif()
math(EXPR day "${CMAKE_MATCH_1}")
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
foreach(part day month)
  if(${part} LESS 10)
    set(${part} 0${${part}})
  endif()
endforeach()
set(DEMO_RELEASE_DATE ${year}-${month}-${day})
set(DEMO_METAINFO ${DEMO_PACKAGING_OUT}/${DEMO_METAINFO_ID}.metainfo.xml)
configure_file(${DEMO_PACKAGING_SOURCE}/${DEMO_METAINFO_ID}.metainfo.xml.in ${DEMO_METAINFO} @ONLY)
install(FILES ${DEMO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The archive alone has a README and the licence at its top; the .deb has the copyright
# file instead (cmake/PackagingPerGenerator.cmake leaves them out of it).
configure_file(${DEMO_PACKAGING_SOURCE}/README.archive ${DEMO_PACKAGING_OUT}/README @ONLY)
install(FILES ${DEMO_PACKAGING_OUT}/README ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT archive)

set(CPACK_PACKAGE_NAME ${DEMO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "dravenkit quorvel team <maintainers@users.noreply.c-seed-bc476f89.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time audiovisual demo with its own music")
set(CPACK_PACKAGE_DESCRIPTION "A full-screen OpenGL demo: animated scenes in step with its own
music, ending on the credits. Run it with dravenkit-quorvel [start-seconds];
any key ends it.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagingPerGenerator.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not games: it is not a game, and Debian keeps games in /usr/games, which is not on
# root's PATH. Real-time computer graphics is what it is.
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The run-time libraries come from the binary itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
