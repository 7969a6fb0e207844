# SPDX-FileCopyrightText: 2026 The Quorvel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# For the source checks: the headers of this project that a file includes, directly or through
# other headers. A quoted include is looked up beside the including file, then from the root of
# the source tree; one found in neither (a generated file) is left out.

# The project headers `file` includes directly.
function(quorvel_direct_includes file root out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(here ${file} DIRECTORY)
  set(found "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    foreach(base IN ITEMS ${here} ${root})
      if(EXISTS ${base}/${name} AND NOT IS_DIRECTORY ${base}/${name})
        cmake_path(SET path NORMALIZE ${base}/${name})
        list(APPEND found ${path})
        break()
      endif()
    endforeach()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# `files` and every project header they reach through includes.
function(quorvel_include_closure files root out)
  set(seen "")
  set(todo ${files})
  while(todo)
    list(POP_FRONT todo file)
    if(file IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${file})
    quorvel_direct_includes(${file} ${root} more)
    list(APPEND todo ${more})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
