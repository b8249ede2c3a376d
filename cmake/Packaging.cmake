# Installs the Linux program as a desktop application and packs it as a Debian package.
include(GNUInstallDirs)

install(TARGETS trelvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/trelvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32)
    install(FILES ${PROJECT_SOURCE_DIR}/res/trelvane-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME trelvane.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelvane)
set(CPACK_PACKAGE_VENDOR "Trelvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch a file's size and growth rate while it is written")
set(CPACK_PACKAGE_DESCRIPTION "Trelvane reads the size of one file from its directory entry \
once a second, without opening it, and shows the size, the rate of change, the peak rate \
and a small gauge. The rate is also the text of the taskbar entry.")
set(CPACK_PACKAGE_CONTACT "Trelvane developers <trelvane@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-wine)
set(CPACK_STRIP_FILES ON)
include(CPack)
