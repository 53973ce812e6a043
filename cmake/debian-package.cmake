# A Debian package of what `cmake --install` installs (the window with its
# menu entry, icon and guide, and pintara-kml): `cpack -G DEB` in the build
# folder writes pintara_VERSION_ARCH.deb, for `apt install ./pintara_*.deb`.
# Its dependencies are the packages of the libraries the programs link, as
# dpkg-shlibdeps (Debian dpkg-dev) finds them, and Qt's platform plugins and
# Qt's own translations (its dialogs in Italian), which the window loads at
# run time and no linker sees.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pintara)
set(CPACK_PACKAGE_VENDOR "Pintara")
set(CPACK_PACKAGE_CONTACT "Pintara maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tables of surveyed points to KML for Google Earth")
set(CPACK_PACKAGE_DESCRIPTION [[
Pintara turns a table of surveyed points (text tables, spreadsheets, GPS
files) into a KML or KMZ file that Google Earth opens: placemarks or paths,
checked row by row, in WGS84 or the grid systems Italian surveyors use.
A desktop window with a map beside the grid, and pintara-kml for the
command line.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(PINTARA_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
