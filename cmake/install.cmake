# Installing like a Linux desktop game, and the Debian package.
#   cmake --install build --prefix P    puts the game in P/bin, its resources in P/share/orbstrike
#                                       (found relative to the binary), a menu entry, icons,
#                                       AppStream metainfo and a manual page
#   cpack -G DEB (in the build folder)  the same as a .deb; scripts/package.sh does it all
include(GNUInstallDirs)

set(ORB_APP_ID "io.orbstrike.OrbStrike")
set(ORB_HOMEPAGE "https://www.example.org/orbstrike" CACHE STRING
    "The game's web page, named in the AppStream metainfo (screenshots live under it)")
set(ORB_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ORB_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# The git revision, read at every build so --version never names an old one.
add_custom_target(orb_revision
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUT=${ORB_GENERATED_DIR}/build_revision.cpp -P ${CMAKE_SOURCE_DIR}/cmake/revision.cmake
  BYPRODUCTS ${ORB_GENERATED_DIR}/build_revision.cpp
  COMMENT "Reading the git revision")
target_sources(orbstrike PRIVATE ${ORB_GENERATED_DIR}/build_revision.cpp)
add_dependencies(orbstrike orb_revision)

# Icons in the hicolor sizes, drawn by the art generator.
set(ORB_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/icons.stamp
  COMMAND orb_artgen --font ${ORB_ARTGEN_FONT} --icons ${ORB_ICON_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/icons.stamp
  DEPENDS orb_artgen
  COMMENT "Drawing the application icons")

# The manual page, made from --help so it always lists the flags the binary takes.
set(ORB_MANPAGE ${CMAKE_BINARY_DIR}/orbstrike.6)
add_custom_command(
  OUTPUT ${ORB_MANPAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:orbstrike>
          -DTEMPLATE=${ORB_PACKAGING_DIR}/orbstrike.6.in -DOUT=${ORB_MANPAGE}
          -DVERSION=${PROJECT_VERSION} -DDATE=${ORB_RELEASE_DATE}
          -P ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
  COMMAND gzip -9nf ${ORB_MANPAGE}
  DEPENDS orbstrike ${ORB_PACKAGING_DIR}/orbstrike.6.in ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
  COMMENT "Writing the manual page")

configure_file(${ORB_PACKAGING_DIR}/metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${ORB_APP_ID}.metainfo.xml @ONLY)
configure_file(${ORB_PACKAGING_DIR}/orbstrike.desktop
               ${CMAKE_BINARY_DIR}/${ORB_APP_ID}.desktop COPYONLY)

# The changelog and the copyright file of the two packages' doc folders.
set(ORB_MAINTAINER "Orb Strike team <orbstrike@example.org>")
set(ORB_CHANGELOG ${CMAKE_BINARY_DIR}/changelog)
add_custom_command(
  OUTPUT ${ORB_CHANGELOG}.gz
  COMMAND python3 ${ORB_PACKAGING_DIR}/debian-changelog.py ${CMAKE_SOURCE_DIR}/CHANGELOG.md
          orbstrike ${PROJECT_VERSION} ${ORB_MAINTAINER} ${ORB_CHANGELOG}
  COMMAND gzip -9nf ${ORB_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${ORB_PACKAGING_DIR}/debian-changelog.py
  COMMENT "Writing the changelog"
  VERBATIM)

add_custom_target(orb_install_files ALL
  DEPENDS ${CMAKE_BINARY_DIR}/icons.stamp ${ORB_MANPAGE}.gz ${ORB_CHANGELOG}.gz)

# Two parts, as Debian's games ship: the program ("game": the binary, its menu entry, metainfo
# and manual page) and everything that is the same on every architecture ("data": resources and
# icons). A plain install puts both in the prefix, the binary in bin/ (on the PATH of a
# ~/.local install); the package moves it to /usr/games (cmake/package-layout.cmake).
install(TARGETS orbstrike RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/${ORB_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/${ORB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${ORB_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(DIRECTORY ${ORB_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orbstrike
        COMPONENT data)
install(DIRECTORY ${ORB_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        COMPONENT data)
foreach(package orbstrike orbstrike-data)
  if(package STREQUAL "orbstrike")
    set(component game)
  else()
    set(component data)
  endif()
  install(FILES ${ORB_PACKAGING_DIR}/copyright ${ORB_CHANGELOG}.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# The Debian packages: orbstrike (this architecture) depends on exactly the same version of
# orbstrike-data (Architecture: all). Library dependencies are computed by dpkg-shlibdeps; the
# fonts and the link opener are files the game reads or starts, not libraries, so they are
# named here. Descriptions: the synopsis on the first line, lines under 80 columns.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_PACKAGE_NAME orbstrike)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orb Strike team")
set(CPACK_PACKAGE_CONTACT ${ORB_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package-layout.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORB_HOMEPAGE})
set(CPACK_DEBIAN_GAME_PACKAGE_NAME orbstrike)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "orbstrike-data (= ${PROJECT_VERSION}), fonts-roboto-unhinted, fonts-wqy-microhei, xdg-utils")
string(CONCAT CPACK_DEBIAN_GAME_DESCRIPTION
    "arcade shooter: break the numbered balls before they land\n"
    "A cannon at the bottom of the screen follows the pointer and fires upward;\n"
    "numbered balls bounce in, lose life to the bullets and split in two, and the\n"
    "smallest drop coins. Coins buy upgrades, cannons and backgrounds, and two\n"
    "skills help when the field is crowded.\n"
    "\n"
    "Single player, in portrait, played with the mouse, the keyboard or a gamepad.")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME orbstrike-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
string(CONCAT CPACK_DEBIAN_DATA_DESCRIPTION
    "pictures, sounds and tables of the arcade shooter Orb Strike\n"
    "A cannon at the bottom of the screen follows the pointer and fires upward;\n"
    "numbered balls bounce in, lose life to the bullets and split in two.\n"
    "\n"
    "This package holds the game's pictures, sounds, scenes, tables and icons,\n"
    "the same on every architecture.")
include(CPack)

if(ORB_TESTS)
  # Installs into a temporary prefix and runs the installed game (scripts/install-check.sh).
  add_test(NAME InstallCheck COMMAND ${CMAKE_SOURCE_DIR}/scripts/install-check.sh ${CMAKE_BINARY_DIR})
endif()
