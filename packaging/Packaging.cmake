# Installing the programs as a desktop program (cmake --install, GNUInstallDirs)
# and packing them into a .deb (cpack). Included at the end of the top-level
# CMakeLists.txt, once every program target exists.
include(GNUInstallDirs)

set(ZORVI_PRESET_MIME_TYPE application/x-zorvi51-preset)
set(ZORVI_PROJECT_URL "https://zorvi51.example" CACHE STRING
    "The project's home page; the AppStream screenshots are its docs/screenshots/ pictures")
# udev reads /usr/lib/udev/rules.d (and /etc/udev/rules.d), not /usr/local/lib/udev/rules.d.
set(ZORVI_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING "Where the device rule is installed, under the prefix")
set(ZORVI_SYSTEMD_UNIT_DIR "lib/systemd/system" CACHE STRING "Where the backup service and timer go, under the prefix")
set(ZORVI_PACKAGE_MAINTAINER "Zorvi5.1 controller maintainers" CACHE STRING "The .deb's Maintainer field")

# Every program, zorvi51-ctl too where it is built.
foreach(program zorvi51 zorvi51-ctl zorvi51-preset zorvi51-eq zorvi51-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND ZORVI_INSTALLED_PROGRAMS ${program})
  endif()
endforeach()

set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zorvi51.desktop.in ${packaging_out}/${ZORVI_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zorvi51.metainfo.xml.in ${packaging_out}/${ZORVI_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zorvi51-preset.mime.xml.in ${packaging_out}/${ZORVI_APP_ID}.xml @ONLY)
install(FILES ${packaging_out}/${ZORVI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/${ZORVI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_out}/${ZORVI_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/60-zorvi51.rules DESTINATION ${ZORVI_UDEV_RULES_DIR})

# The nightly backup: its script, and the service and timer (installed, not
# enabled). The service names the script under the prefix the files are
# installed to, which cpack chooses at install time (/usr for the .deb), so the
# unit is written then.
if(TARGET zorvi51-ctl)
  install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/zorvi51-backup.sh DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/zorvi51
          RENAME zorvi51-backup)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/zorvi51-backup.timer DESTINATION ${ZORVI_SYSTEMD_UNIT_DIR})
  install(CODE "
    set(ZORVI_BACKUP_SCRIPT \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/zorvi51/zorvi51-backup\")
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/zorvi51-backup.service.in\"
                   \"${packaging_out}/installed/zorvi51-backup.service\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${ZORVI_SYSTEMD_UNIT_DIR}\" TYPE FILE
         FILES \"${packaging_out}/installed/zorvi51-backup.service\")")
endif()

# The icon: the SVG, and PNG sizes rendered from it into the build folder's
# icons/hicolor, where the program run from the build folder finds them too.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zorvi51.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZORVI_APP_ID}.svg)
find_program(ZORVI_RSVG_CONVERT rsvg-convert)
if(ZORVI_RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${ZORVI_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
      COMMAND ${ZORVI_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_CURRENT_LIST_DIR}/zorvi51.svg
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/zorvi51.svg VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(zorvi_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): only the SVG icon is installed")
endif()

# The .deb: installed under /usr, Depends from the programs' real shared
# libraries (dpkg-shlibdeps), maintainer scripts that apply the device rule and
# refresh the MIME and desktop databases on install and removal.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvi51)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Controller for the Zorvi5.1 karaoke audio-effect processor")
set(CPACK_PACKAGE_DESCRIPTION "Reads and sets every parameter of the Zorvi5.1 processor over USB or a serial line, \
with an equaliser graph, the processor's user modes and a library of preset files. Chinese and English.")
set(CPACK_PACKAGE_CONTACT ${ZORVI_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZORVI_PROJECT_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/deb/postinst ${CMAKE_CURRENT_LIST_DIR}/deb/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The layout, the validators and the .deb, on the programs of this build.
if(ZORVI_BUILD_TESTS AND TARGET zorvi51)
  add_test(NAME packaging_install_layout
           COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/check_install.sh ${CMAKE_BINARY_DIR} ${ZORVI_APP_ID}
                   ${PROJECT_VERSION} ${ZORVI_PRESET_MIME_TYPE} ${ZORVI_INSTALLED_PROGRAMS})
  set_tests_properties(packaging_install_layout PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endif()
