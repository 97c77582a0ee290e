# Installation (GNU directories) and the Debian package.
#
# An installed program finds its help pages and sounds in DATADIR/corvane, and runs as the hard-disk
# edition with its data under $XDG_DATA_HOME; a build folder or a portable copy keeps them beside the
# executable (see ProgramLayout).

set(CORVANE_APP_ID org.corvane.Corvane)
set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)

install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/Help DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane)
install(FILES ${PROJECT_SOURCE_DIR}/resources/ping.wav DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane)
install(FILES ${desktop}/${CORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/${CORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop}/icons/${CORVANE_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${desktop}/icons/${CORVANE_APP_ID}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${CORVANE_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/man/corvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multi-clipboard manager with sheets of clips")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvane keeps everything you copy as clips, in a clipboard area of recent copies and in named sheets, and pastes them back by click, key or hot key. It works with the X11 clipboard (XWayland in a Wayland session) and can be scripted from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Corvane developers <corvane@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries it links are found by dpkg-shlibdeps; Qt's X11 platform plugin is loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio-utils | alsa-utils")
include(CPack)
