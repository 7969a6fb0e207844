# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Parts of the program with libraries of their own are modules loaded on first use (the PDF and
# workbook writers, the zip feed reader): linking cairo, pango, libxlsxwriter or libzip into
# every program would cost each start of quorvel-calc milliseconds and megabytes. A module sits
# where it is installed relative to the programs, and the build tree repeats that layout (every
# program here is one folder below the top). The folder is one level below the package's
# private lib/quorvel, so that nothing takes it for a shared library on the linker's path (the
# package then needs no ldconfig scripts).
find_package(PkgConfig REQUIRED)
set(QUORVEL_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/quorvel/modules)

# quorvel_module(TARGET FILE_NAME MACRO LOADER SOURCE PKG_CONFIG_MODULE...): the module, built
# where it is installed, and its path from the programs as MACRO for the library LOADER, which
# loads it (text/program_module.hpp); programs that link LOADER have it built with them.
function(quorvel_module target file macro loader source)
  pkg_check_modules(${target}_LIBS REQUIRED IMPORTED_TARGET ${ARGN})
  file(RELATIVE_PATH from_program ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${QUORVEL_MODULE_DIR}/${file}.so)
  target_compile_definitions(${loader} PRIVATE ${macro}="${from_program}")
  add_library(${target} MODULE ${source})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${QUORVEL_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE PkgConfig::${target}_LIBS)
  quorvel_warnings(${target})
  quorvel_no_qt(${target})
  install(TARGETS ${target} LIBRARY DESTINATION ${QUORVEL_MODULE_DIR})
  add_dependencies(${loader} ${target})
endfunction()
