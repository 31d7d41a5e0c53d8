# Checks that the includes inside each room (folder) of the program go one
# way: no circle of files that include each other, directly or through others.
#
# A unit is a header and the source file of the same name in the same folder
# (Wnd.h and Wnd.cpp are one unit; a header or a source file alone is a unit
# too). A unit reaches another of its folder when one of its files includes
# that unit's header by its full name ("platform/window/Toolkit.h"). A
# circle is a unit that reaches itself again: those files cannot be read,
# built or tested one after the other, and a change to any of them is a
# change to all. The folders are FOLDERS when given (relative to ROOT,
# separated by commas), else the layers' own (KELPWICK_LAYER_FOLDERS of cmake/Layers.cmake
# under ROOT, or of LAYERS_FILE); an arrow between folders is
# tests/layering/CheckIncludes.cmake's concern.
#
# Usage: cmake -DROOT=<source tree> [-DFOLDERS=<a,b>] [-DLAYERS_FILE=<Layers.cmake>] -P CheckCircles.cmake
# Prints each circle found, one line each, and fails when there is any.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckCircles: pass -DROOT=<source tree>")
endif()
if(FOLDERS)
  string(REPLACE "," ";" FOLDERS "${FOLDERS}")
else()
  if(NOT LAYERS_FILE)
    set(LAYERS_FILE "${ROOT}/cmake/Layers.cmake")
  endif()
  include("${LAYERS_FILE}")
  set(FOLDERS ${KELPWICK_LAYER_FOLDERS})
endif()

set(circles 0)
set(checked 0)
foreach(folder IN LISTS FOLDERS)
  # Only the folder's own files: a room inside it is a folder of its own.
  file(GLOB files RELATIVE "${ROOT}/${folder}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  list(SORT files)
  set(units)
  foreach(file IN LISTS files)
    string(REGEX REPLACE "\\.[^.]+$" "" unit "${file}")
    list(APPEND units "${unit}")
  endforeach()
  list(REMOVE_DUPLICATES units)
  string(REPLACE "/" "_" key "${folder}")

  # The units each unit includes, its own left out.
  foreach(unit IN LISTS units)
    set(next_${key}_${unit})
  endforeach()
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    string(REGEX REPLACE "\\.[^.]+$" "" unit "${file}")
    file(STRINGS "${ROOT}/${folder}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(name "${CMAKE_MATCH_1}")
        string(LENGTH "${folder}/" prefix_length)
        string(LENGTH "${name}" name_length)
        if(name_length GREATER prefix_length)
          string(SUBSTRING "${name}" 0 ${prefix_length} prefix)
          string(SUBSTRING "${name}" ${prefix_length} -1 rest)
          if(prefix STREQUAL "${folder}/" AND NOT rest MATCHES "/")
            string(REGEX REPLACE "\\.[^.]+$" "" included "${rest}")
            if(NOT included STREQUAL unit AND included IN_LIST units)
              list(APPEND next_${key}_${unit} "${included}")
            endif()
          endif()
        endif()
      endif()
    endforeach()
  endforeach()

  # From each unit, a search along the includes for a way back to it; the
  # first way found is printed, each circle once (by its smallest unit).
  set(reported)
  foreach(start IN LISTS units)
    # Each entry of the queue is a path "A>B>C" from start.
    set(queue)
    foreach(n IN LISTS next_${key}_${start})
      list(APPEND queue "${start}>${n}")
    endforeach()
    set(seen)
    set(found "")
    while(queue AND found STREQUAL "")
      list(POP_FRONT queue path)
      string(REGEX REPLACE ".*>" "" last "${path}")
      if(last STREQUAL start)
        set(found "${path}")
        break()
      endif()
      if(last IN_LIST seen)
        continue()
      endif()
      list(APPEND seen "${last}")
      foreach(n IN LISTS next_${key}_${last})
        list(APPEND queue "${path}>${n}")
      endforeach()
    endwhile()
    if(NOT found STREQUAL "")
      string(REPLACE ">" ";" members "${found}")
      list(REMOVE_AT members -1)
      list(SORT members)
      list(JOIN members "," id)
      if(NOT id IN_LIST reported)
        list(APPEND reported "${id}")
        string(REPLACE ">" " -> " shown "${found}")
        message("${folder}/: the includes go round in a circle: ${shown}")
        math(EXPR circles "${circles} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "CheckCircles: no source files under ${ROOT}")
endif()
if(circles GREATER 0)
  message(FATAL_ERROR "CheckCircles: ${circles} circle(s) of includes inside a folder, in ${checked} files")
endif()
message("CheckCircles: ${checked} files include one way in each folder")
