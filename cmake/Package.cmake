# `make package`: a Debian package of what `cmake --install` installs (cmake/Install.cmake),
# under /usr. Its dependencies are those of the programs' shared libraries, as dpkg-shlibdeps
# finds them, so that they follow what the build links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Copies template code and controls into form and class modules, and generates forms")
set(CPACK_PACKAGE_CONTACT "The Zelvo System maintainers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the pictures and windows draw with are the system's: the period's MS Sans Serif
# (fonts-wine, whose file the desktop program loads) and the metric-compatible Arial, Times New
# Roman and Courier New; the Asian and Thai ones only for forms in those code pages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, fonts-thai-tlwg")
# The desktop entry and the file type take effect through the system's own triggers for
# share/applications and share/mime, which the package's files set off.
include(CPack)
