# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Checks the built Orbelune.scr from the file itself: a 64-bit GUI program
# with the icon group and version record, importing nothing at load time but
# the C runtime and kernel32.
#   cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DSCR=Orbelune.scr -P checkscr.cmake
cmake_minimum_required(VERSION 3.16)
if(NOT EXISTS "${SCR}")
    message(FATAL_ERROR "no file at '${SCR}'")
endif()
execute_process(COMMAND ${OBJDUMP} -p "${SCR}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "objdump cannot read ${SCR}")
endif()

set(errors "")
function(expect regex what)
    if(NOT dump MATCHES "${regex}")
        list(APPEND errors "${what}")
        set(errors "${errors}" PARENT_SCOPE)
    endif()
endfunction()
expect("file format pei-x86-64" "not a 64-bit PE file")
expect("Magic[ \t]+020b[ \t]+\\(PE32\\+\\)" "not PE32+")
expect("Subsystem[ \t]+00000002[ \t]+\\(Windows GUI\\)" "not the GUI subsystem")
# Type 14 (RT_GROUP_ICON) holding the name IDI_ICON1; type 16 (RT_VERSION).
expect("Entry: ID: 0x00000e[^\n]*\n[^\n]*Name Table[^\n]*\n[^\n]*name: [^\n]*IDI_ICON1" "no icon group IDI_ICON1")
expect("Entry: ID: 0x000010," "no version record")

# System DLLs only, no MinGW runtime, no Qt; and of those only the ones the
# start-up code needs before it restricts the DLL search to System32: the C
# runtime and kernel32, both KnownDLLs, which Windows always takes from
# System32. Every other DLL, a KnownDLL or not, is delay-loaded after that
# (a KnownDLL's own imports are not KnownDLLs under every system: Wine's
# user32 imports version.dll).
set(known_dlls kernel32 msvcrt)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
if(NOT imports)
    list(APPEND errors "no imports found")
endif()
foreach(entry IN LISTS imports)
    string(REGEX REPLACE "DLL Name: ([^\n]+)\\.[dD][lL][lL]" "\\1" dll "${entry}")
    string(TOLOWER "${dll}" dll)
    string(STRIP "${dll}" dll)
    if(NOT dll IN_LIST known_dlls)
        list(APPEND errors "imports ${dll}.dll")
    endif()
endforeach()

file(STRINGS "${SCR}" version_strings ENCODING UTF-16LE REGEX "^(Orbelune\\.scr|Orbelune)$")
foreach(text Orbelune.scr Orbelune)
    if(NOT text IN_LIST version_strings)
        list(APPEND errors "version record lacks \"${text}\"")
    endif()
endforeach()
# A real version: 1.0.0 or later, with the commit count as its fourth part.
file(STRINGS "${SCR}" numbers ENCODING UTF-16LE REGEX "^[1-9][0-9]*\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
if(NOT numbers)
    list(APPEND errors "version record lacks a file version past 0.0.0")
endif()

if(errors)
    string(REPLACE ";" "\n  " errors "${errors}")
    message(FATAL_ERROR "${SCR}:\n  ${errors}")
endif()
string(REPLACE "DLL Name: " "" imports "${imports}")
message(STATUS "${SCR}: PE32+ GUI, IDI_ICON1 and version record, imports ${imports}")
