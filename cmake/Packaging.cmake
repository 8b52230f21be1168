# Installing and packaging: the demo and its launcher in bin/, everything the demo reads
# in share/dravenkit-quorvel/. CPack makes a .deb and a .tar.gz from these rules.
include(GNUInstallDirs)

# The packages hold only the demo and its data: installing should not first build every
# test, tool and benchmark. Build the demo, then install (scripts/make-packages.sh does).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(DEMO_PACKAGE_NAME dravenkit-quorvel)
set(DEMO_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/${DEMO_PACKAGE_NAME})
# The bare executable is not a command of its own: it only works from the data folder.
set(DEMO_INSTALLED_BINARY ${DEMO_PACKAGE_NAME}-demo)

install(PROGRAMS $<TARGET_FILE:demo> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${DEMO_INSTALLED_BINARY})
install(DIRECTORY ${DEMO_DATA_DIR}/ DESTINATION ${DEMO_SHARE_DIR})

file(RELATIVE_PATH DEMO_BIN_TO_SHARE /${CMAKE_INSTALL_BINDIR} /${DEMO_SHARE_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/dravenkit-quorvel.in
  ${CMAKE_BINARY_DIR}/packaging/${DEMO_PACKAGE_NAME} @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/${DEMO_PACKAGE_NAME} DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_PACKAGE_NAME ${DEMO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "dravenkit quorvel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dravenkit quorvel, a real-time audiovisual demo")
set(CPACK_PACKAGE_DESCRIPTION "A full-screen OpenGL demo: eleven animated scenes in step with its
own music, ending on the credits. Run it with dravenkit-quorvel [start-seconds];
any key ends it.")
set(CPACK_OUTPUT_FILE_PREFIX packages)
set(CPACK_GENERATOR DEB TGZ)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The run-time libraries come from the binary itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
