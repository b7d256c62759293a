# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Runs makensis on a staged copy of the .scr whose time is EPOCH, with the
# file's size for the "Installed apps" entry.
# Setup programs of earlier versions in the same folder would be mistaken for
# this one.
get_filename_component(folder "${OUTFILE}" DIRECTORY)
file(GLOB earlier "${folder}/Orbelune-*-setup.exe")
list(REMOVE_ITEM earlier "${OUTFILE}")
if(earlier)
    file(REMOVE ${earlier})
endif()
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
configure_file("${SCR}" "${STAGE}/Orbelune.scr" COPYONLY)
execute_process(COMMAND touch -d @${EPOCH} "${STAGE}/Orbelune.scr" COMMAND_ERROR_IS_FATAL ANY)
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
execute_process(COMMAND "${MAKENSIS}" -V2 -WX -DVERSION=${VERSION} -DFILE_VERSION=${file_version}
    "-DSCR=${STAGE}/Orbelune.scr" -DSCR_KB=${kib} "-DICON=${ICON}" "-DOUTFILE=${OUTFILE}" "${SCRIPT}"
    RESULT_VARIABLE failed)
if(failed)
    file(REMOVE "${OUTFILE}")
    message(FATAL_ERROR "makensis failed")
endif()
