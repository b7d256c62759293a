# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Signs a Windows program in place with osslsigncode (Authenticode, SHA-256):
#   cmake -DOSSLSIGNCODE=osslsigncode -DPKCS12=<file.p12> -DPASSWORD_FILE=<file>
#         [-DTIMESTAMP_URL=<url>] -P sign.cmake <program>
# The password is read from its file, never put on a command line. On any
# failure the program is removed, so that no unsigned file passes for a
# signed one, and the script fails.
cmake_minimum_required(VERSION 3.16)
math(EXPR last "${CMAKE_ARGC} - 1")
set(program "${CMAKE_ARGV${last}}")

function(fail reason)
    file(REMOVE "${program}" "${program}.signed")
    message(FATAL_ERROR "signing ${program}: ${reason}")
endfunction()

if(NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
    fail("no such file")
endif()
if(NOT PKCS12 OR NOT EXISTS "${PKCS12}")
    fail("no certificate file at '${PKCS12}'")
endif()
if(NOT PASSWORD_FILE OR NOT EXISTS "${PASSWORD_FILE}")
    fail("no password file at '${PASSWORD_FILE}'")
endif()
set(timestamp "")
if(TIMESTAMP_URL)
    set(timestamp -ts "${TIMESTAMP_URL}")
endif()
file(REMOVE "${program}.signed")
execute_process(COMMAND "${OSSLSIGNCODE}" sign -pkcs12 "${PKCS12}" -readpass "${PASSWORD_FILE}"
    -h sha256 -n Orbelune ${timestamp} -in "${program}" -out "${program}.signed"
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed OR NOT EXISTS "${program}.signed")
    string(STRIP "${output}" output)
    fail("osslsigncode failed (a wrong password?): ${output}")
endif()
file(RENAME "${program}.signed" "${program}")
