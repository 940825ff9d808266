# Runs the cross-built Windows executables (tests, test discovery) under wine, in a wine prefix
# of its own inside the build folder. The prefix is created once, by the first build.
find_program(TINTALO_WINE wine REQUIRED)
find_program(TINTALO_WINEBOOT wineboot REQUIRED)
find_program(TINTALO_WINESERVER wineserver REQUIRED)

set(TINTALO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# The environment of every wine call: the private 64-bit prefix, no debug chatter.
set(TINTALO_WINE_ENV WINEPREFIX=${TINTALO_WINEPREFIX} WINEARCH=win64 WINEDEBUG=-all)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${TINTALO_WINE_ENV}
        bash ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${TINTALO_WINE})
endif()

# wineboot creates the prefix; wineserver -w waits until it has written it out. The .NET and
# HTML engines are not wanted (nor downloadable here): their installers are switched off.
set(stamp ${CMAKE_BINARY_DIR}/wineprefix.stamp)
add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E env ${TINTALO_WINE_ENV} WINEDLLOVERRIDES=mscoree,mshtml=
        ${TINTALO_WINEBOOT} -i
    COMMAND ${CMAKE_COMMAND} -E env ${TINTALO_WINE_ENV} ${TINTALO_WINESERVER} -w
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    COMMENT "Creating the wine prefix"
    VERBATIM)
add_custom_target(wineprefix ALL DEPENDS ${stamp})
