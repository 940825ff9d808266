# Run by CPack on the installed files before it builds the Debian package: the manual page and
# the release notes gzip-compressed as Debian ships them, and the package's change log
# (changelog.Debian.gz), which a Debian package with a package revision must carry.
set(usr ${CPACK_TEMPORARY_DIRECTORY}/usr)
set(doc ${usr}/share/doc/tintalo)

function(compress file)
    execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${file} failed")
    endif()
endfunction()

execute_process(COMMAND date -R -u -d "${CPACK_TINTALO_DEB_DATE} 12:00"
    OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "date cannot read the release date ${CPACK_TINTALO_DEB_DATE}")
endif()
file(WRITE ${doc}/changelog.Debian "\
tintalo (${CPACK_TINTALO_DEB_VERSION}) unstable; urgency=medium

  * Package of Korvanet Tintalo ${CPACK_PACKAGE_VERSION} (see NEWS.gz).

 -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${date}
")
compress(${doc}/changelog.Debian)
# The package is published by its maker, not uploaded to Debian, so no bug of Debian's asks for
# it.
file(WRITE ${usr}/share/lintian/overrides/tintalo "\
# Published by its maker, not uploaded to Debian: no request for packaging to close.
tintalo: initial-upload-closes-no-bugs
")
compress(${doc}/NEWS)
compress(${usr}/share/man/man1/tintalo.1)
