# CPack reads this once for each generator. The .deb installs only the component "demo":
# the archive's README and licence (component "archive") stay out of /usr.
if(CPACK_GENERATOR STREQUAL "DEB")
  string(REPLACE ";ALL;" ";demo;" CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_INSTALL_CMAKE_PROJECTS}")
endif()
