// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// Windows looks for a DLL that is not a KnownDLL in the program's own folder
// first: a .scr run from Downloads would load a version.dll or winmm.dll a
// browser dropped there. Every such import is delay-loaded (see
// cmake/delayimports.cmake), so that the first of them is loaded after this
// runs, from System32 only; Qt's own LoadLibrary calls follow the same rule.
// A constructor of the highest priority runs before every other static
// initialiser, Qt's included, so there is no earlier load to catch.
#include <windows.h>

namespace {

__attribute__((constructor(101))) void loadDllsFromSystem32Only()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace
