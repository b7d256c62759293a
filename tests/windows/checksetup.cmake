# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Checks the built setup program from the file itself: a 64-bit program that
# asks for administrator rights (so that it can write System32) and carries
# the .scr's version.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DSETUP=Orbelune-<v>-setup.exe -DVERSION=<v> -P checksetup.cmake
cmake_minimum_required(VERSION 3.16)
if(NOT EXISTS "${SETUP}")
    message(FATAL_ERROR "no file at '${SETUP}'")
endif()
execute_process(COMMAND ${OBJDUMP} -p "${SETUP}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
set(errors "")
if(failed OR NOT dump MATCHES "Magic[ \t]+020b[ \t]+\\(PE32\\+\\)")
    list(APPEND errors "not a 64-bit program")
endif()
file(STRINGS "${SETUP}" manifest REGEX "requestedExecutionLevel")
if(NOT manifest MATCHES "level=\"requireAdministrator\"")
    list(APPEND errors "its manifest does not ask for administrator rights")
endif()
file(STRINGS "${SETUP}" versions ENCODING UTF-16LE REGEX "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
if(NOT "${VERSION}" IN_LIST versions)
    list(APPEND errors "no version record with ${VERSION}")
endif()
if(errors)
    string(REPLACE ";" "\n  " errors "${errors}")
    message(FATAL_ERROR "${SETUP}:\n  ${errors}")
endif()
message(STATUS "${SETUP}: PE32+, asks for administrator rights, version ${VERSION}")
