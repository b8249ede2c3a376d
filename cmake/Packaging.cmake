# Installs the Linux program as a desktop application and packs it as a Debian package.
include(GNUInstallDirs)

set(TRELVANE_MAINTAINER "Trelvane developers <trelvane@users.noreply.github.com>"
    CACHE STRING "Name and address of the Debian package's maintainer")
set(TRELVANE_APP_ID io.github.trelvane.Trelvane)

# Folders as Debian wants them whatever the umask of whoever builds (files have fixed modes).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

install(TARGETS trelvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TRELVANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TRELVANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/res/trelvane-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME trelvane.png)
endforeach()

# Debian wants the change log and the manual page compressed at the highest level, with no
# name or time stamp in the header, so that builds of the same sources are alike.
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packaging_out}/changelog @ONLY)
foreach(name changelog trelvane.1)
    if(name STREQUAL changelog)
        set(source ${packaging_out}/changelog)
    else()
        set(source ${PROJECT_SOURCE_DIR}/packaging/${name})
    endif()
    add_custom_command(OUTPUT ${packaging_out}/${name}.gz
                       COMMAND sh -c "gzip -9 -n -c '${source}' > '${packaging_out}/${name}.gz'"
                       DEPENDS ${source} VERBATIM)
    list(APPEND packaging_gz ${packaging_out}/${name}.gz)
endforeach()
add_custom_target(trelvane_docs ALL DEPENDS ${packaging_gz})
install(FILES ${packaging_out}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/trelvane)
install(FILES ${packaging_out}/trelvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelvane)
set(CPACK_PACKAGE_VENDOR "Trelvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch a file's size and growth rate while it is written")
# One line of the package's description each, under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "Trelvane reads the size of one file from its directory entry once a second,
without opening it, and shows the size, the rate of change, the peak rate and
a small gauge. The rate is also the text of the taskbar entry.")
set(CPACK_PACKAGE_CONTACT "${TRELVANE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-wine)
set(CPACK_STRIP_FILES ON)
include(CPack)
