# SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
#
# SPDX-License-Identifier: MIT

# Delay-loaded imports for a MinGW-w64 program: for each DLL named, an import
# library built with dlltool's --output-delaylib from the toolchain's own
# import library, in a folder the link searches before the toolchain's. The
# program then loads those DLLs on first use, through LoadLibrary, which its
# start-up code has restricted to System32 (src/app/platform/win32/win32_dllsearch.cpp).
function(orbelune_delay_imports target)
    find_program(ORBELUNE_DLLTOOL x86_64-w64-mingw32-dlltool REQUIRED)
    find_program(ORBELUNE_NM x86_64-w64-mingw32-nm REQUIRED)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/delayimports)
    file(MAKE_DIRECTORY ${dir})
    foreach(dll IN LISTS ARGN)
        find_library(ORBELUNE_IMPLIB_${dll} NAMES ${dll} REQUIRED)
        execute_process(COMMAND ${ORBELUNE_NM} -g --defined-only ${ORBELUNE_IMPLIB_${dll}}
            OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
        # Functions only (a thunk, "T", beside the "__imp_" pointer): a data
        # export reached through a delay thunk would read the thunk.
        string(REGEX MATCHALL " T [^\n]+" imports "${symbols}")
        list(TRANSFORM imports REPLACE " T " "    ")
        list(REMOVE_DUPLICATES imports)
        list(SORT imports)
        string(REPLACE ";" "\n" exports "${imports}")
        file(WRITE ${dir}/${dll}.def "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
        execute_process(COMMAND ${ORBELUNE_DLLTOOL} --input-def ${dir}/${dll}.def
            --dllname ${dll}.dll --output-delaylib ${dir}/lib${dll}.a
            WORKING_DIRECTORY ${dir} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    target_link_directories(${target} BEFORE PRIVATE ${dir})
    # A static Qt names MinGW-w64's import libraries by their full paths in its
    # imported targets' link interfaces, which no search path overrides.
    get_property(imported DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY IMPORTED_TARGETS)
    foreach(qt_target IN LISTS imported)
        foreach(property INTERFACE_LINK_LIBRARIES IMPORTED_LINK_INTERFACE_LIBRARIES
                IMPORTED_LINK_INTERFACE_LIBRARIES_RELEASE IMPORTED_LINK_INTERFACE_LIBRARIES_DEBUG)
            get_target_property(libraries ${qt_target} ${property})
            if(NOT libraries)
                continue()
            endif()
            foreach(dll IN LISTS ARGN)
                list(TRANSFORM libraries REPLACE "^(.*[$<:]|)[^$<:;]*/lib${dll}\\.a(>*)$"
                    "\\1${dir}/lib${dll}.a\\2")
            endforeach()
            set_target_properties(${qt_target} PROPERTIES ${property} "${libraries}")
        endforeach()
    endforeach()
endfunction()
