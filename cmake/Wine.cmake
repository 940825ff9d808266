# Runs the cross-built Windows executables (tests, test discovery) under wine, in a wine prefix
# of its own inside the build folder. The prefix is created once, by the first build.
find_program(TINTALO_WINE wine REQUIRED)
find_program(TINTALO_WINEBOOT wineboot REQUIRED)
find_program(TINTALO_WINESERVER wineserver REQUIRED)

set(TINTALO_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# The environment of every wine call: the private 64-bit prefix, no debug chatter, and a UTF-8
# locale (wine maps file names to Windows by the locale's character set; a bare environment
# has none, and names with umlauts would not open).
set(TINTALO_WINE_ENV WINEPREFIX=${TINTALO_WINEPREFIX} WINEARCH=win64 WINEDEBUG=-all
    LC_ALL=C.UTF-8)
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

# Access rights need a user they apply to: root writes into any folder, and wine has no access
# control of its own (it maps a security descriptor onto the Unix permission bits). A build
# run by root therefore gets a second prefix owned by the unprivileged user nobody, and
# TINTALO_WINE_USER_RUN runs a program there as that user (wine-run.sh's WINE is setpriv).
execute_process(COMMAND id -u OUTPUT_VARIABLE TINTALO_BUILD_UID OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(TINTALO_SETPRIV setpriv)
set(as_user ${TINTALO_SETPRIV} --reuid=65534 --regid=65534 --clear-groups)
set(user_can_read 1)
if(TINTALO_BUILD_UID STREQUAL "0" AND TINTALO_SETPRIV)
    # That user must reach the build and the source folder (not so under a private home).
    execute_process(COMMAND ${as_user} test -r ${CMAKE_BINARY_DIR} -a -x ${CMAKE_BINARY_DIR}
        -a -r ${CMAKE_SOURCE_DIR} -a -x ${CMAKE_SOURCE_DIR} RESULT_VARIABLE user_can_read)
    if(NOT user_can_read EQUAL 0)
        message(STATUS "The user nobody cannot read ${CMAKE_BINARY_DIR}: the palette tests "
            "do not run once more without root's privileges")
    endif()
endif()
if(TINTALO_BUILD_UID STREQUAL "0" AND TINTALO_SETPRIV AND user_can_read EQUAL 0)
    set(user_prefix ${CMAKE_BINARY_DIR}/wineprefix-user)
    set(user_env WINEPREFIX=${user_prefix} WINEARCH=win64 WINEDEBUG=-all LC_ALL=C.UTF-8
        HOME=${user_prefix})
    set(TINTALO_WINE_USER_RUN ${CMAKE_COMMAND} -E env ${user_env}
        bash ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${as_user} ${TINTALO_WINE})
    set(user_stamp ${CMAKE_BINARY_DIR}/wineprefix-user.stamp)
    add_custom_command(OUTPUT ${user_stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${user_prefix}
        COMMAND chown 65534:65534 ${user_prefix}
        COMMAND ${CMAKE_COMMAND} -E env ${user_env} WINEDLLOVERRIDES=mscoree,mshtml=
            ${as_user} ${TINTALO_WINEBOOT} -i
        COMMAND ${CMAKE_COMMAND} -E env ${user_env} ${as_user} ${TINTALO_WINESERVER} -w
        COMMAND ${CMAKE_COMMAND} -E touch ${user_stamp}
        COMMENT "Creating the wine prefix of an unprivileged user"
        VERBATIM)
    add_custom_target(wineprefix-user ALL DEPENDS ${user_stamp})
endif()
