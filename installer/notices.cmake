# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Writes what ships beside Orbelune.scr for Windows users, with Windows line
# ends: LICENSE.txt (Orbelune's own licence) and THIRD-PARTY-NOTICES.txt, the
# notices of everything linked into the file: Qt and the code it bundles, read
# with Qt's own scanner from the attribution files the static Qt's prefix
# keeps (scripts/windows-qt.sh), MinGW-w64's runtime from the Debian packages'
# copyright files, and the GNU licences they refer to.
#   cmake -DSCANNER=qtattributionsscanner -DATTRIBUTIONS=<qt>/share/qt-attributions
#         -DLICENSE=LICENSE -DVERSION=<version> -DOUTDIR=<bin> -P notices.cmake
cmake_minimum_required(VERSION 3.19)

# Qt's attributions that scripts/windows-qt.sh's configure line builds into
# QtCore, QtGui, QtWidgets, the windows platform plugin and the Vista style:
# each was checked against the object files in the static libraries.
set(included
    # QtCore
    doubleconversion easing freebsd harfbuzz md4 md5 pcre2 pcre2-sljit psl qbig5codecs qbkcodec
    qeucjpcodec qeuckrcodec qjiscodec qsjiscodec qtsciicodec rfc6234 sha1 sha3_endian
    sha3_keccak tinycbor unicode-character-database unicode-cldr zlib
    # QtGui (PNG is built in, not a plugin; PDF and Markdown are on)
    aglfn grayraster harfbuzz-ng icc-sRGB-color-profile libpng md4c smooth-scaling-algorithm
    webgradients xserverhelper)
# And those it leaves out: other platforms, other modules, and what
# -no-opengl, -no-vulkan, -no-freetype, -no-libjpeg and -no-dbus exclude.
set(excluded
    android-gradle-wrapper android-native-style cocoa-platform-plugin dejayvu forkfd pixman
    qeventdispatcher_cf vera_font xcb-xinput
    cycle linuxperf valgrind
    angle angle-arrayboundsclamper angle-khronos angle-murmurhash angle-systeminfo
    angle-trace_event opengl-es2-headers opengl-headers
    VulkanMemoryAllocator vulkan-xml-spec
    freetype freetype-bdf freetype-pcf freetype-zlib
    libjpeg
    libdbus-1-headers)
# MinGW-w64's runtime in the file: libgcc and libstdc++ (GCC's runtime
# exception), the C runtime start-up code and winpthreads.
set(runtime g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)
if(NOT DEFINED COMMON_LICENSES)
    set(COMMON_LICENSES /usr/share/common-licenses)
endif()
if(NOT DEFINED DOC)
    set(DOC /usr/share/doc)
endif()

function(fail)
    message(FATAL_ERROR "notices: ${ARGV}")
endfunction()

function(read path variable)
    if(NOT EXISTS "${path}")
        fail("no ${path}")
    endif()
    file(READ "${path}" text)
    string(REPLACE "\r" "" text "${text}")
    string(REGEX REPLACE "\n+$" "" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

function(heading title variable)
    string(LENGTH "${title}" length)
    string(REPEAT "=" ${length} line)
    set(${variable} "${${variable}}\n\n\n${title}\n${line}\n\n" PARENT_SCOPE)
endfunction()

function(write path text)
    string(REPLACE "\n" "\r\n" text "${text}\n")
    file(WRITE "${path}.new" "${text}")
    file(RENAME "${path}.new" "${path}")
endfunction()

read("${LICENSE}" licence)
write("${OUTDIR}/LICENSE.txt" "${licence}")

read("${ATTRIBUTIONS}/version" qt_source)
read("${ATTRIBUTIONS}/configure" configure)
string(REGEX REPLACE "^([0-9.]+).*" "\\1" qt_version "${qt_source}")
execute_process(COMMAND "${SCANNER}" --output-format json -s "${ATTRIBUTIONS}/src"
    OUTPUT_VARIABLE json RESULT_VARIABLE failed ERROR_VARIABLE errors)
if(failed)
    fail("${SCANNER} failed: ${errors}")
endif()

# Entry by entry, in the order of their names, so the same source gives the
# same bytes.
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(names "")
foreach(i RANGE ${last})
    string(JSON id GET "${json}" ${i} Id)
    if(id IN_LIST included)
        string(JSON name GET "${json}" ${i} Name)
        string(REPLACE ";" "," name "${name}")
        list(APPEND names "${name}\t${i}")
        set(seen_${id} 1)
    elseif(NOT id IN_LIST excluded)
        fail("Qt's source names \"${id}\", which is neither included nor excluded: "
            "see whether the configure line builds it in and add it to one list")
    endif()
endforeach()
foreach(id IN LISTS included)
    if(NOT seen_${id})
        fail("Qt's source has no attribution \"${id}\" any more")
    endif()
endforeach()
list(SORT names CASE INSENSITIVE)

set(text "Orbelune ${VERSION} for Windows: third-party notices

Orbelune.scr is one file. Besides Orbelune's own code (MIT licence, in
LICENSE.txt) it holds, linked statically:

- Qt ${qt_version} (Qt Core, Qt GUI, Qt Widgets, the Windows platform plugin and
  the Windows Vista style), Copyright (C) The Qt Company Ltd. and other
  contributors, under the GNU Lesser General Public License version 3
  (LGPL-3.0), with the third-party code Qt bundles, each under its own
  licence below;
- MinGW-w64's runtime: GCC's libgcc and libstdc++ under the GNU General Public
  License version 3 with the GCC Runtime Library Exception, and the MinGW-w64
  C runtime start-up code and winpthreads under their own licences below.

The full texts of the LGPL-3.0 and of the GPL-3.0 it builds on are at the end
of this file.")

heading("Qt's source, and how to rebuild Orbelune.scr" text)
string(APPEND text "Orbelune.scr was built against Qt from Debian's source package
qtbase-opensource-src, version ${qt_source}, configured with:

    ${configure}

Get that source on Debian 12 with

    apt-get source qtbase-opensource-src=${qt_source}

or from https://snapshot.debian.org/package/qtbase-opensource-src/ .

Orbelune's own source (orbelune-<version>.tar.gz of a release) builds the same
Qt from that package and links Orbelune.scr against it on Debian 12:

    scripts/windows.sh

(scripts/windows-qt.sh builds the Qt into ~/.cache/orbelune, then the .scr and
its setup program go to build-win64/bin). To link it against a Qt of your
own, modified or not, built statically with the configure line above:

    scripts/build.sh build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \\
        -DCMAKE_BUILD_TYPE=Release -DQt5_DIR=<your Qt>/lib/cmake/Qt5")

heading("Third-party code in Qt ${qt_version} that Orbelune.scr holds" text)
string(APPEND text "From the qt_attribution.json files of Qt's source, read with Qt's
qtattributionsscanner.")
foreach(entry IN LISTS names)
    string(REGEX REPLACE ".*\t" "" i "${entry}")
    string(JSON name GET "${json}" ${i} Name)
    set(line "")
    string(LENGTH "${name}" length)
    string(REPEAT "-" ${length} line)
    string(APPEND text "\n\n\n${name}\n${line}\n")
    foreach(field Version Homepage License Copyright)
        string(JSON value GET "${json}" ${i} ${field})
        if(field STREQUAL "License")
            string(JSON id GET "${json}" ${i} LicenseId)
            if(id AND NOT value MATCHES "${id}")
                set(value "${value} (${id})")
            endif()
        endif()
        if(NOT value STREQUAL "")
            string(REPLACE "\n" "\n    " value "${value}")
            string(APPEND text "\n${field}: ${value}")
        endif()
    endforeach()
    string(JSON file GET "${json}" ${i} LicenseFile)
    if(NOT file STREQUAL "")
        read("${file}" body)
        string(APPEND text "\n\n${body}")
        # Of FreeType's two licences, Orbelune takes the FreeType License.
        get_filename_component(folder "${file}" DIRECTORY)
        if(id MATCHES "FTL" AND EXISTS "${folder}/FTL.TXT")
            read("${folder}/FTL.TXT" body)
            string(APPEND text "\n\n${body}")
        endif()
    endif()
endforeach()

heading("MinGW-w64's runtime" text)
string(APPEND text "From the copyright files of the Debian packages Orbelune.scr was linked
with (libgcc and libstdc++ are under the GCC Runtime Library Exception, whose
text is in the first of them).")
set(previous "")
foreach(package IN LISTS runtime)
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
        OUTPUT_VARIABLE package_version RESULT_VARIABLE failed)
    if(failed)
        fail("${package} is not installed")
    endif()
    read("${DOC}/${package}/copyright" body)
    set(title "${package} ${package_version}")
    string(LENGTH "${title}" length)
    string(REPEAT "-" ${length} line)
    string(APPEND text "\n\n\n${title}\n${line}\n\n")
    if(body STREQUAL previous)
        string(APPEND text "The same copyright file as the one above.")
    else()
        string(APPEND text "${body}")
    endif()
    set(previous "${body}")
endforeach()

read("${COMMON_LICENSES}/LGPL-3" lgpl)
heading("GNU Lesser General Public License version 3 (LGPL-3.0)" text)
string(APPEND text "${lgpl}")
read("${COMMON_LICENSES}/GPL-3" gpl)
heading("GNU General Public License version 3 (GPL-3.0)" text)
string(APPEND text "${gpl}")
write("${OUTDIR}/THIRD-PARTY-NOTICES.txt" "${text}")
