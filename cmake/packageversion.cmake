# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# The version a build carries, from the project's version and its git history:
#  - a commit tagged v<version>: the version itself ("1.0.0");
#  - any other commit: <version>+git<commits>.<hash> ("1.0.0+git97.1a2b3c4"),
#    which Debian orders after the release and after every earlier commit, so
#    a package built from a newer commit upgrades an older one;
#  - no git checkout (a source archive): the version itself.
# Also usable as a script: cmake -DSOURCE=<dir> -DVERSION=<x.y.z> -P packageversion.cmake
# prints the version, which the packaging test uses on commits of its own.

function(orbelune_package_version version source out_version out_commits)
    set(result ${version})
    set(commits 0)
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS "${source}/.git")
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" rev-list --count HEAD
            OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" rev-parse --short=7 HEAD
            OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" tag --points-at HEAD
            OUTPUT_VARIABLE tags ERROR_QUIET)
        if(NOT failed AND count MATCHES "^[0-9]+$" AND hash MATCHES "^[0-9a-f]+$")
            set(commits ${count})
            string(REGEX MATCH "(^|\n)v${version}(\n|$)" tagged "${tags}")
            if(NOT tagged)
                set(result "${version}+git${count}.${hash}")
            endif()
        endif()
    endif()
    set(${out_version} ${result} PARENT_SCOPE)
    set(${out_commits} ${commits} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    orbelune_package_version(${VERSION} "${SOURCE}" version commits)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${version}")
endif()
