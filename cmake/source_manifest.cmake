# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes what the source checks need to know about the build: every target of this project
# with its folder, its sources, the libraries it links (all of them, followed transitively)
# and the ones whose headers it may include, and whether it must stay free of Qt. The checks
# (check_qt_free.cmake, check_includes.cmake) read the file and scan the sources when the tests
# run, so an edited include is seen without configuring again.

# A target that must stay free of Qt: neither it nor anything it links may be Qt, and none of
# its sources, nor any header of this project they include, may include a Qt header.
function(quorvel_no_qt target)
  set_property(TARGET ${target} PROPERTY QUORVEL_NO_QT TRUE)
endfunction()

# A library of fakes and helpers that only tests may link.
function(quorvel_test_only target)
  set_property(TARGET ${target} PROPERTY QUORVEL_TEST_ONLY TRUE)
endfunction()

# A program or module of the product: neither it nor any library it links may be test-only or
# include a header of tests/.
function(quorvel_product target)
  set_property(TARGET ${target} PROPERTY QUORVEL_PRODUCT TRUE)
endfunction()

function(_quorvel_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _quorvel_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The link items of one entry: a target name, or the names inside a generator expression.
# $<LINK_ONLY:x> links x without giving its headers; `headers` says whether they are given.
function(_quorvel_link_items entry out_names out_headers)
  set(headers TRUE)
  if(entry MATCHES "^\\$<LINK_ONLY:(.*)>$")
    set(entry ${CMAKE_MATCH_1})
    set(headers FALSE)
  endif()
  if(entry MATCHES "^\\$<")
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+::[A-Za-z0-9_.+-]+" names "${entry}")
  else()
    set(names ${entry})
  endif()
  set(${out_names} ${names} PARENT_SCOPE)
  set(${out_headers} ${headers} PARENT_SCOPE)
endfunction()

# What a target links directly: its own link libraries (all of them give their headers) or,
# for a dependency, what it passes on to those that link it.
function(_quorvel_direct_links target own out_all out_headers)
  set(all "")
  set(withHeaders "")
  get_target_property(type ${target} TYPE)
  set(props INTERFACE_LINK_LIBRARIES)
  if(own AND NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported)
      set(props LINK_LIBRARIES)
    endif()
  endif()
  foreach(prop IN LISTS props)
    get_target_property(entries ${target} ${prop})
    if(NOT entries)
      continue()
    endif()
    foreach(entry IN LISTS entries)
      _quorvel_link_items("${entry}" names headers)
      foreach(name IN LISTS names)
        if(TARGET ${name})
          get_target_property(aliased ${name} ALIASED_TARGET)
          if(aliased)
            set(name ${aliased})
          endif()
        endif()
        list(APPEND all ${name})
        if(headers)
          list(APPEND withHeaders ${name})
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out_all} ${all} PARENT_SCOPE)
  set(${out_headers} ${withHeaders} PARENT_SCOPE)
endfunction()

# The libraries reached from `todo`, following what each passes on: everything it links
# (`follow` ALL), or only the libraries whose headers it gives (HEADERS).
function(_quorvel_reach todo follow out)
  set(reached "")
  while(todo)
    list(POP_FRONT todo name)
    if(name IN_LIST reached)
      continue()
    endif()
    list(APPEND reached ${name})
    if(TARGET ${name})
      _quorvel_direct_links(${name} FALSE all headers)
      if(follow STREQUAL "ALL")
        list(APPEND todo ${all})
      else()
        list(APPEND todo ${headers})
      endif()
    endif()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Everything `target` links, followed through every library it reaches; and the libraries whose
# headers it may include (its own links and what they pass on, not what they link privately).
function(_quorvel_link_closure target out_all out_headers)
  _quorvel_direct_links(${target} TRUE all headers)
  _quorvel_reach("${all}" ALL all)
  _quorvel_reach("${headers}" HEADERS headers)
  set(${out_all} ${all} PARENT_SCOPE)
  set(${out_headers} ${headers} PARENT_SCOPE)
endfunction()

function(quorvel_write_source_manifest file)
  _quorvel_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(text "# Written by cmake/source_manifest.cmake at configure time.\n")
  set(kept "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(files "")
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE inside)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE generated)
      if(inside AND NOT generated)
        list(APPEND files ${path})
      endif()
    endforeach()
    _quorvel_link_closure(${target} linked headers)
    get_target_property(noQt ${target} QUORVEL_NO_QT)
    get_target_property(testOnly ${target} QUORVEL_TEST_ONLY)
    get_target_property(product ${target} QUORVEL_PRODUCT)
    list(APPEND kept ${target})
    string(APPEND text
      "set(T_${target}_TYPE \"${type}\")\n"
      "set(T_${target}_DIR \"${dir}\")\n"
      "set(T_${target}_SOURCES \"${files}\")\n"
      "set(T_${target}_LINKED \"${linked}\")\n"
      "set(T_${target}_HEADERS \"${headers}\")\n"
      "set(T_${target}_NO_QT \"${noQt}\")\n"
      "set(T_${target}_TEST_ONLY \"${testOnly}\")\n"
      "set(T_${target}_PRODUCT \"${product}\")\n")
  endforeach()
  string(APPEND text "set(QUORVEL_TARGETS \"${kept}\")\n")
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()
