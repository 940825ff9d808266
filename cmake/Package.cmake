# The release downloads, made by CPack from the files of `cmake --install` (target `package`):
# on Linux the Debian package tintalo_VERSION-1_amd64.deb, for Windows a zip with tintalo.exe
# and LIESMICH.txt, each in the build folder.
set(CPACK_PACKAGE_NAME tintalo)
set(CPACK_PACKAGE_VENDOR Korvanet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour tool for web designers")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.korvanet.example/tintalo)
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME tintalo-${PROJECT_VERSION}-windows-x86_64)
    # The zip holds one folder of the package's name: unpacked, the files stay together.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    include(CPack)
    return()
endif()

# Debian's Qt libraries provide their ABI as a version of qt6-base-abi. The program uses Qt's
# private interfaces (the Wayland window), which hold only for the exact Qt it was built
# against, and the shared-library scan sees only the library versions.
function(tintalo_qt_abi out)
    set(${out} "" PARENT_SCOPE)
    get_target_property(core Qt6::Core LOCATION)
    find_program(TINTALO_DPKG_QUERY dpkg-query)
    if(NOT core OR NOT TINTALO_DPKG_QUERY)
        return()
    endif()
    file(REAL_PATH ${core} core)
    execute_process(COMMAND ${TINTALO_DPKG_QUERY} -S ${core} OUTPUT_VARIABLE owner
        RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed)
        return()
    endif()
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    execute_process(COMMAND ${TINTALO_DPKG_QUERY} -W -f=\${Provides} ${owner}
        OUTPUT_VARIABLE provides ERROR_QUIET)
    if(provides MATCHES "qt6-base-abi \\(= [^)]+\\)")
        set(${out} "${CMAKE_MATCH_0}" PARENT_SCOPE)
    endif()
endfunction()

tintalo_qt_abi(qt_abi)
if(qt_abi)
    set(depends "${qt_abi}, ")
else()
    set(depends "")
    message(STATUS "No qt6-base-abi found for Qt6::Core: the Debian package will not pin Qt")
endif()
# Without Qt's German translations the standard colour dialog speaks English.
string(APPEND depends qt6-translations-l10n)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(TINTALO_DEB_MAINTAINER "Korvanet <tintalo@korvanet.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TINTALO_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
# The window's font, and the native way onto a Wayland desktop (XWayland works without it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small single-window colour tool with a German user interface. A colour is"
    "mixed from red, green and blue, picked from anywhere on the screen with a"
    "magnifier, or typed as an HTML code; the tool shows it as an HTML, RGB and"
    "TColor value and copies the chosen value to the clipboard. It also offers"
    "contrast colours with their WCAG contrast ratios, a mixer for two colours, a"
    "gradient in fifteen steps and four stored palettes of twelve colours each.")
# What a Debian package has beyond the installed files: the manual page and the release notes
# compressed, and the package's own change log (cmake/DebianFiles.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianFiles.cmake)
set(CPACK_TINTALO_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_TINTALO_DEB_DATE ${TINTALO_RELEASE_DATE})
include(CPack)
