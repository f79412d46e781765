# What `cmake --install` puts under a prefix, and the Debian package CPack
# makes of it (scripts/package). The game finds its files from its own folder
# (src/app/install_dirs.h), so the prefix can be anywhere, and moved.
include(GNUInstallDirs)
set(CRONEHOUSE_APP_ID io.github.cronehouse.CroneHouse)
set(cronehouse_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(cronehouse_datadir ${CMAKE_INSTALL_DATADIR})

install(TARGETS cronehouse RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${cronehouse_datadir}/cronehouse/assets)
install(FILES ${PROJECT_SOURCE_DIR}/tests/scenarios/walkthrough_House.json DESTINATION ${cronehouse_datadir}/cronehouse)

# The desktop's menu entry, its icon (drawn by our own script) and the
# software centre's description.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(icon ${CMAKE_BINARY_DIR}/packaging/${CRONEHOUSE_APP_ID}.png)
add_custom_command(OUTPUT ${icon}
  COMMAND Python3::Interpreter ${cronehouse_packaging}/draw_icon.py ${icon} 256
  DEPENDS ${cronehouse_packaging}/draw_icon.py
  COMMENT "Drawing the icon")
add_custom_target(cronehouse_icon ALL DEPENDS ${icon})
configure_file(${cronehouse_packaging}/${CRONEHOUSE_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${CRONEHOUSE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${cronehouse_packaging}/${CRONEHOUSE_APP_ID}.desktop DESTINATION ${cronehouse_datadir}/applications)
install(FILES ${icon} DESTINATION ${cronehouse_datadir}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CRONEHOUSE_APP_ID}.metainfo.xml DESTINATION ${cronehouse_datadir}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cronehouse)
set(CPACK_PACKAGE_VENDOR "The Crone House developers")
set(CPACK_PACKAGE_CONTACT "The Crone House developers <cronehouse@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person horror game: escape a house while the Crone hunts you")
set(CPACK_PACKAGE_DESCRIPTION "A first-person horror game for touch screens that also plays at a desktop
with the keyboard and mouse or a gamepad: find keys and tools, use them on
locks, hide from the Crone, and escape the house.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links, as dpkg-shlibdeps finds them, and the font
# the window draws its text with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
