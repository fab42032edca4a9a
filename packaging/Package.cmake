# The Debian package of the client, built by `cpack -G DEB` (scripts/package).
set(CPACK_PACKAGE_NAME dalvo-client)
set(CPACK_PACKAGE_VENDOR "Dalvoa")
set(CPACK_PACKAGE_CONTACT "Dalvoa client maintainers <maintainers@dalvoa.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch client of the Dalvoa home-automation system")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client)
set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME dalvo-client)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://dalvoa.example/client")
# The synopsis is the summary; this is the extended description, which CPack indents.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The client talks to one home server at a time, builds a home screen of
floors and rooms from the house's device list and controls its switches,
dimmers, doors, thermostats and irrigation zones. It also serves as a wall
panel that fills the screen and opens straight into its room.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries come from dpkg-shlibdeps; what Qt loads at run time
# (QML modules, the SVG icon plugin) and the text font are named here. The
# icon font is compiled into the client (its licence is in the copyright file).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, \
qml6-module-qtquick-window, qml6-module-qtquick-layouts, qml6-module-qtqml-workerscript, \
libqt6svg6, fonts-dejavu-core")
# A minimal Debian has no certificate authorities, without which neither an
# https weather feed nor a TLS server without a pinned certificate is trusted.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring, qt6-wayland, ca-certificates")
include(CPack)
