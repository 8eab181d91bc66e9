# Installation: the two programs, the help page, the desktop integration (menu entry, icons,
# AppStream metainfo), the manual pages, the bash completion, and the Debian package built
# from all of it with `cpack -G DEB` (see scripts/package.sh).
include(GNUInstallDirs)

set(VELMORA_HOMEPAGE "https://velmora.example.org/")
set(VELMORA_MAINTAINER_MAIL "velmora@example.org")
set(VELMORA_MAINTAINER "Velmora developers <${VELMORA_MAINTAINER_MAIL}>")
# Date of the release named by PROJECT_VERSION: bump both together (metainfo and changelog).
set(VELMORA_RELEASE_DATE "2026-12-13")
set(VELMORA_RELEASE_CHANGELOG_DATE "Sun, 13 Dec 2026 00:00:00 +0000")
set(VELMORA_DEB_RELEASE 1)
set(VELMORA_DEB_VERSION "${PROJECT_VERSION}-${VELMORA_DEB_RELEASE}")

set(VELMORA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VELMORA_GENERATED_DIR ${PROJECT_BINARY_DIR}/packaging)
# Debian's documentation folder is named after the package, not after the CMake project.
set(VELMORA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/velmora)

install(TARGETS velmora velmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The modules the programs load when a run needs them (base/Module.h finds them there).
install(TARGETS velmora-metadata velmora-scripts LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/velmora)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora/help)

# The menu entry. The first start adds a second, per-user entry for directories
# (velmora-open-directory.desktop): it starts Velmora inside the chosen directory through
# `env -C %f`, which cannot work from the menu, where no directory is given.
install(FILES ${VELMORA_PACKAGING_DIR}/velmora.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# "Rename with Velmora" on the file manager's selection, where a file manager reads such an
# entry from the system's data folders: Dolphin's service menus, Nemo's actions and Thunar's
# Send To menu. Nautilus reads its scripts from the user's home only (see the README).
install(FILES ${VELMORA_PACKAGING_DIR}/filemanagers/velmora-dolphin.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus RENAME velmora-rename.desktop)
install(FILES ${VELMORA_PACKAGING_DIR}/filemanagers/velmora.nemo_action
  DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions RENAME velmora-rename.nemo_action)
install(FILES ${VELMORA_PACKAGING_DIR}/filemanagers/velmora-thunar-sendto.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/Thunar/sendto RENAME velmora-rename.desktop)
install(DIRECTORY ${VELMORA_PACKAGING_DIR}/icons/hicolor
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons FILES_MATCHING PATTERN "*.png")
install(FILES ${VELMORA_PACKAGING_DIR}/icons/velmora.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

configure_file(${VELMORA_PACKAGING_DIR}/org.example.velmora.metainfo.xml.in
  ${VELMORA_GENERATED_DIR}/org.example.velmora.metainfo.xml @ONLY)
install(FILES ${VELMORA_GENERATED_DIR}/org.example.velmora.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${PROJECT_SOURCE_DIR}/docs/velmora-cli.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME velmora-cli)

# Manual pages and the Debian changelog are installed compressed, as Debian wants them
# (gzip -n: no name or time stamp, so the package is reproducible).
configure_file(${VELMORA_PACKAGING_DIR}/changelog.Debian.in
  ${VELMORA_GENERATED_DIR}/changelog.Debian @ONLY)
find_program(VELMORA_GZIP gzip REQUIRED)
set(VELMORA_COMPRESSED)
foreach(source IN ITEMS ${PROJECT_SOURCE_DIR}/docs/velmora-cli.1 ${VELMORA_PACKAGING_DIR}/velmora.1
                        ${VELMORA_GENERATED_DIR}/changelog.Debian)
  get_filename_component(name ${source} NAME)
  set(copy ${VELMORA_GENERATED_DIR}/gz/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${VELMORA_GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND VELMORA_COMPRESSED ${copy}.gz)
endforeach()
add_custom_target(velmora_install_docs ALL DEPENDS ${VELMORA_COMPRESSED})
install(FILES ${VELMORA_GENERATED_DIR}/gz/velmora-cli.1.gz ${VELMORA_GENERATED_DIR}/gz/velmora.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VELMORA_GENERATED_DIR}/gz/changelog.Debian.gz ${VELMORA_PACKAGING_DIR}/copyright
  DESTINATION ${VELMORA_DOCDIR})

# The Debian package. Its dependencies on the Qt 6 runtime come from dpkg-shlibdeps; the
# platform plugins are loaded at run time, where dpkg-shlibdeps cannot see them, and without
# them the window cannot open.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rename many files at once")
# Lines of the long description stay under 80 characters: dpkg shows them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Velmora renames the files of a directory in one go: letter case, counters,"
  "the file's size, date or time, search and replace, the first characters of"
  "the file's text, a font's own name, a web page's title, or a free-form"
  "template. It previews the new names, never replaces a file, keeps every byte"
  "of names that are not valid UTF-8, and writes an undo script."
  ""
  "This package holds the desktop program velmora and the command-line program"
  "velmora-cli.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELMORA_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMORA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Open, Explore and the help page go through xdg-open; Print through lp. Without the Wayland
# plugin a Wayland desktop runs the window through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
