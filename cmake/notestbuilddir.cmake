# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Qt puts the build folder's absolute path on every test's compile line, for
# QFINDTESTDATA, which no test here uses; without it a clone in another folder
# finds its objects in the compiler cache. Included after find_package(Qt5 Test).
get_target_property(test_definitions Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
if(test_definitions)
    list(FILTER test_definitions EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
    set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${test_definitions}")
endif()
