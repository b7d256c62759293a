# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# The version a build carries, the one place that computes it, from the
# release tags (v<x.y.z>) of the git history:
#  - a commit tagged v1.2.3: "1.2.3" (Windows: 1.2.3, file version 1.2.3.0);
#  - N commits after it: "1.2.3+gitN.<hash>" (Windows: 1.2.3.N), which Debian
#    orders after the release and after every earlier commit, so a package
#    built from a newer commit upgrades an older one;
#  - no release tag yet: the same, counted from the changelog's first release
#    (FIRST_RELEASE) over the whole history;
#  - no git checkout: the root's VERSION file, which "git archive" fills with
#    the commit's description (export-subst in .gitattributes). A tree that has
#    neither is refused, with the way out: -DORBELUNE_VERSION=<x.y.z>.
# Also usable as a script:
#   cmake -DSOURCE=<dir> [-DWHAT=windows] -P packageversion.cmake
# prints the version (or the Windows one), for the release and the tests.

# The changelog's first release, which versions count from before any tag.
set(ORBELUNE_FIRST_RELEASE 1.0.0)

# Splits a description as "git describe --tags" gives it: v1.2.3 or
# v1.2.3-5-gabc1234.
function(_orbelune_parse_describe text out_base out_count out_hash)
    if(text MATCHES "^v([0-9]+\\.[0-9]+\\.[0-9]+)-([0-9]+)-g([0-9a-f]+)$")
        set(${out_base} ${CMAKE_MATCH_1} PARENT_SCOPE)
        set(${out_count} ${CMAKE_MATCH_2} PARENT_SCOPE)
        set(${out_hash} ${CMAKE_MATCH_3} PARENT_SCOPE)
    elseif(text MATCHES "^v([0-9]+\\.[0-9]+\\.[0-9]+)$")
        set(${out_base} ${CMAKE_MATCH_1} PARENT_SCOPE)
        set(${out_count} 0 PARENT_SCOPE)
        set(${out_hash} "" PARENT_SCOPE)
    else()
        set(${out_base} "" PARENT_SCOPE)
    endif()
endfunction()

# Sets <prefix>_VERSION (Debian's and the program's), <prefix>_BASE (x.y.z),
# <prefix>_COMMITS (since the release, at most 65535, Windows' 16 bits),
# <prefix>_WINDOWS (the setup's name and "Installed apps" version) and
# <prefix>_QUAD (the .scr's file version, x.y.z.N).
function(orbelune_version source prefix)
    set(base "")
    if(ORBELUNE_VERSION)
        # Given by whoever builds a tree without history.
        if(NOT ORBELUNE_VERSION MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+)(\\+git([0-9]+)\\.[0-9a-f]+)?$")
            message(FATAL_ERROR "ORBELUNE_VERSION=${ORBELUNE_VERSION}: not x.y.z or x.y.z+gitN.<hash>")
        endif()
        set(base ${CMAKE_MATCH_1})
        set(count 0)
        if(CMAKE_MATCH_3)
            set(count ${CMAKE_MATCH_3})
        endif()
        set(result ${ORBELUNE_VERSION})
    elseif(EXISTS "${source}/.git")
        find_package(Git QUIET)
        if(NOT GIT_FOUND)
            message(FATAL_ERROR "${source} is a git checkout, but git is missing: install git")
        endif()
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" describe --tags --long
                --abbrev=7 --match "v[0-9]*"
            OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        _orbelune_parse_describe("${described}" base count hash)
        if(NOT base)
            execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" rev-list --count HEAD
                OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${source}" rev-parse --short=7 HEAD
                OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            if(NOT count MATCHES "^[0-9]+$" OR NOT hash MATCHES "^[0-9a-f]+$")
                message(FATAL_ERROR "git cannot describe ${source}: no commit yet?")
            endif()
            set(base ${ORBELUNE_FIRST_RELEASE})
        endif()
    elseif(EXISTS "${source}/VERSION")
        file(STRINGS "${source}/VERSION" described LIMIT_COUNT 1)
        _orbelune_parse_describe("${described}" base count hash)
        if(NOT base)
            message(FATAL_ERROR "${source}/VERSION holds no release (\"${described}\"): "
                "make source archives of tagged history with \"git archive\", or give "
                "-DORBELUNE_VERSION=<x.y.z>")
        endif()
    else()
        message(FATAL_ERROR "${source} has neither git history nor a VERSION file: "
            "give the version with -DORBELUNE_VERSION=<x.y.z>")
    endif()
    if(NOT DEFINED result)
        set(result ${base})
        if(count GREATER 0)
            set(result "${base}+git${count}.${hash}")
        endif()
    endif()
    if(count GREATER 65535)
        set(count 65535)
    endif()
    set(windows ${base})
    if(count GREATER 0)
        set(windows ${base}.${count})
    endif()
    set(${prefix}_VERSION ${result} PARENT_SCOPE)
    set(${prefix}_BASE ${base} PARENT_SCOPE)
    set(${prefix}_COMMITS ${count} PARENT_SCOPE)
    set(${prefix}_WINDOWS ${windows} PARENT_SCOPE)
    set(${prefix}_QUAD ${base}.${count} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    orbelune_version("${SOURCE}" version)
    if(WHAT STREQUAL windows)
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${version_WINDOWS}")
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${version_VERSION}")
    endif()
endif()
