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
math(EXPR kib "(${bytes} + 1023) / 1024")
execute_process(COMMAND "${MAKENSIS}" -V2 -WX -DVERSION=${VERSION} "-DSCR=${STAGE}/Orbelune.scr"
    -DSCR_KB=${kib} "-DICON=${ICON}" "-DOUTFILE=${OUTFILE}" "${SCRIPT}"
    RESULT_VARIABLE failed)
if(failed)
    file(REMOVE "${OUTFILE}")
    message(FATAL_ERROR "makensis failed")
endif()
