# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Runs makensis on staged copies of the .scr, LICENSE_TXT and NOTICES whose
# times are EPOCH, with the .scr's size for the "Installed apps" entry.
# With SIGN_PKCS12 (and SIGN_PASSWORD_FILE, OSSLSIGNCODE, optionally
# SIGN_TIMESTAMP_URL) the uninstaller and the setup program are signed
# (cmake/sign.cmake); a failure leaves no setup program behind.
# Setup programs of earlier versions in the same folder would be mistaken for
# this one.
get_filename_component(folder "${OUTFILE}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(GLOB earlier "${folder}/Orbelune-*-setup.exe")
list(REMOVE_ITEM earlier "${OUTFILE}")
if(earlier)
    file(REMOVE ${earlier})
endif()
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
configure_file("${SCR}" "${STAGE}/Orbelune.scr" COPYONLY)
configure_file("${LICENSE_TXT}" "${STAGE}/LICENSE.txt" COPYONLY)
configure_file("${NOTICES}" "${STAGE}/THIRD-PARTY-NOTICES.txt" COPYONLY)
execute_process(COMMAND touch -d @${EPOCH} "${STAGE}/Orbelune.scr" "${STAGE}/LICENSE.txt"
    "${STAGE}/THIRD-PARTY-NOTICES.txt" COMMAND_ERROR_IS_FATAL ANY)
file(SIZE "${STAGE}/Orbelune.scr" bytes)
# VERSION is a release (1.2.3) or a build after one (1.2.3.4); Windows' version
# records always have four parts.
if(VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
    set(file_version ${VERSION}.0)
elseif(VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    set(file_version ${VERSION})
else()
    message(FATAL_ERROR "VERSION=${VERSION}: not a.b.c or a.b.c.d")
endif()
math(EXPR kib "(${bytes} + 1023) / 1024")
set(sign "")
if(SIGN_PKCS12)
    set(sign "${CMAKE_COMMAND}" "-DOSSLSIGNCODE=${OSSLSIGNCODE}" "-DPKCS12=${SIGN_PKCS12}"
        "-DPASSWORD_FILE=${SIGN_PASSWORD_FILE}" "-DTIMESTAMP_URL=${SIGN_TIMESTAMP_URL}"
        -P "${CMAKE_CURRENT_LIST_DIR}/../cmake/sign.cmake")
    list(JOIN sign "\" \"" command)
    set(sign "-DSIGN_COMMAND=\"${command}\"")
endif()
execute_process(COMMAND "${MAKENSIS}" -V2 -WX -DVERSION=${VERSION} -DFILE_VERSION=${file_version}
    "-DSCR=${STAGE}/Orbelune.scr" -DSCR_KB=${kib} "-DICON=${ICON}" "-DOUTFILE=${OUTFILE}"
    "-DLICENSE_TXT=${STAGE}/LICENSE.txt" "-DNOTICES=${STAGE}/THIRD-PARTY-NOTICES.txt" ${sign}
    "${SCRIPT}"
    RESULT_VARIABLE failed)
if(failed)
    file(REMOVE "${OUTFILE}")
    message(FATAL_ERROR "makensis failed")
endif()
if(SIGN_PKCS12)
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DOSSLSIGNCODE=${OSSLSIGNCODE}"
        "-DPKCS12=${SIGN_PKCS12}" "-DPASSWORD_FILE=${SIGN_PASSWORD_FILE}"
        "-DTIMESTAMP_URL=${SIGN_TIMESTAMP_URL}" -P "${CMAKE_CURRENT_LIST_DIR}/../cmake/sign.cmake"
        "${OUTFILE}" RESULT_VARIABLE failed)
    if(failed)
        file(REMOVE "${OUTFILE}")
        message(FATAL_ERROR "signing the setup program failed")
    endif()
endif()
