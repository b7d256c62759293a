# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# What Debian's policy asks of the package beyond the program: the copyright
# file (machine-readable), the changelog and lintian's overrides, made at
# configure time from what the repository declares: LICENSE, LICENSES/ and
# CHANGELOG.md. Included from the top CMakeLists.txt on Linux.

set(ORBELUNE_DEB_MAINTAINER "The Orbelune developers <maintainers@orbelune.invalid>" CACHE STRING
    "The Debian package's Maintainer: whoever ships the package puts their own address here")
set(debian ${CMAKE_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${debian})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt
    ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

# copyright: the LICENSE's holders and the licence text of LICENSES/, each
# line indented and blank lines as " ." as the format wants.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE holders REGEX "^Copyright \\(c\\) ")
list(TRANSFORM holders REPLACE "^Copyright \\(c\\) " "")
string(REPLACE ";" "\n           " holders "${holders}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt mit)
string(STRIP "${mit}" mit)
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" mit "${mit}")
string(REPLACE "\n" "\n " mit " ${mit}")
file(WRITE ${debian}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Orbelune
Comment: The program embeds Qt's own translations of its standard dialogs
 (qtbase_*.qm of Debian's qttranslations5-l10n, Copyright The Qt Company Ltd.,
 GPL-3 with the Qt-1.0 exception; see that package's copyright file).

Files: *
Copyright: ${holders}
License: MIT

License: MIT
${mit}
")

# changelog.gz: the Debian form of CHANGELOG.md's releases. A build between
# releases gets an entry of its own on top, so that the newest entry is always
# the package's version.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md lines)
set(entries "")
set(release "")
set(items "")
macro(_orbelune_end_release)
    if(release)
        execute_process(COMMAND date -u -R -d "${release_date} 12:00"
            OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        if(NOT items)
            set(items "  * Release ${release}.\n")
        endif()
        string(APPEND entries "orbelune (${release}) unstable; urgency=medium\n\n${items}\n")
        string(APPEND entries " -- ${ORBELUNE_DEB_MAINTAINER}  ${when}\n\n")
    endif()
    set(release "")
    set(items "")
endmacro()
foreach(line IN LISTS lines)
    if(line MATCHES "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\] - ([0-9]+-[0-9]+-[0-9]+)$")
        _orbelune_end_release()
        set(release ${CMAKE_MATCH_1})
        set(release_date ${CMAKE_MATCH_2})
    elseif(line MATCHES "^## ")
        _orbelune_end_release()
    elseif(release AND line MATCHES "^- (.*)$")
        string(APPEND items "  * ${CMAKE_MATCH_1}\n")
    elseif(release AND line MATCHES "^  +([^ ].*)$")
        string(APPEND items "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
_orbelune_end_release()
if(NOT entries MATCHES "^orbelune \\(${ORBELUNE_BUILD_BASE}\\)")
    message(FATAL_ERROR "CHANGELOG.md has no entry for ${ORBELUNE_BUILD_BASE}, the last release tag")
endif()
if(ORBELUNE_BUILD_COMMITS GREATER 0)
    # The commit's time, as the rest of the package's files get it.
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(epoch $ENV{SOURCE_DATE_EPOCH})
    else()
        execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        set(epoch 0)
    endif()
    execute_process(COMMAND date -u -R -d @${epoch}
        OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(CONCAT entries "orbelune (${ORBELUNE_BUILD_VERSION}) UNRELEASED; urgency=medium\n\n"
        "  * A build between releases: see CHANGELOG.md's Unreleased section.\n\n"
        " -- ${ORBELUNE_DEB_MAINTAINER}  ${when}\n\n${entries}")
endif()
string(STRIP "${entries}" entries)
file(WRITE ${debian}/changelog "${entries}\n")
execute_process(COMMAND gzip -9nf ${debian}/changelog COMMAND_ERROR_IS_FATAL ANY)

# lintian's overrides, each with its reason above it.
file(WRITE ${debian}/lintian-overrides
"# The program embeds Qt's qtbase_*.qm catalogues for its dialogs; their
# source strings include PCRE's error messages (QRegularExpression's), which
# is what lintian takes for an embedded copy of PCRE. No PCRE code is linked in:
# QRegularExpression comes from the shared libQt5Core.
orbelune: embedded-library pcre3 [usr/libexec/xscreensaver/orbelune]
")

install(FILES ${debian}/copyright ${debian}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbelune)
install(FILES ${debian}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME orbelune)
