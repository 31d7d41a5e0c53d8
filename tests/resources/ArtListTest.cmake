# resources/ArtList.cmake against copies of the resources folder with one
# fault planted in each: the untouched copy passes, and every fault stops it
# with a message that names what is wrong. The copies hold the real headers
# and empty files of the real names (the check looks at names only).
#
# Usage: cmake -DARTLIST=<ArtList.cmake> -DRESOURCES=<resources folder> -DWORK=<scratch> -P ArtListTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(GLOB art_names RELATIVE ${RESOURCES} ${RESOURCES}/bitmaps/* ${RESOURCES}/icons/*)

# Makes a fresh copy in ${WORK}/<name>.
function(make_copy name)
  set(copy ${WORK}/${name})
  file(MAKE_DIRECTORY ${copy}/bitmaps ${copy}/icons)
  file(COPY ${RESOURCES}/ResourceIds.h ${RESOURCES}/IconSizes.h DESTINATION ${copy})
  foreach(art IN LISTS art_names)
    file(TOUCH ${copy}/${art})
  endforeach()
endfunction()

# Runs the check on ${WORK}/<name>; fails this test unless it ends as `want`
# (pass or fail) with output matching `pattern`.
set(failures 0)
function(expect name want pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} -DRESOURCES_DIR=${WORK}/${name} -P ${ARTLIST}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # CMake wraps its messages at a width: compare with the white space folded.
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  if(want STREQUAL "pass")
    set(ok FALSE)
    if(status EQUAL 0)
      set(ok TRUE)
    endif()
  else()
    set(ok TRUE)
    if(status EQUAL 0)
      set(ok FALSE)
    endif()
  endif()
  if(NOT ok OR NOT out MATCHES "${pattern}")
    message("FAILED ${name}: wanted ${want} with '${pattern}', got status ${status}:\n${out}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

make_copy(untouched)
expect(untouched pass "bitmaps: 150;151;[0-9;]*170 double size: 1000 icons: 16;22;[0-9;]*256")

make_copy(bitmap-missing)
file(REMOVE ${WORK}/bitmap-missing/bitmaps/161.bmp)
expect(bitmap-missing fail "listed but missing: bitmaps/161.bmp")

make_copy(double-size-missing)
file(REMOVE ${WORK}/double-size-missing/bitmaps/161@2x.bmp)
expect(double-size-missing fail "listed but missing: bitmaps/161@2x.bmp")

make_copy(bitmap-unlisted)
file(TOUCH ${WORK}/bitmap-unlisted/bitmaps/160.bmp)
expect(bitmap-unlisted fail "in no list [^:]*: bitmaps/160.bmp")

make_copy(icon-renamed)
file(RENAME ${WORK}/icon-renamed/icons/kelpwick-22.png ${WORK}/icon-renamed/icons/kelpwick-20.png)
expect(icon-renamed fail "listed but missing: icons/kelpwick-22.png")

make_copy(id-without-file)
file(APPEND ${WORK}/id-without-file/ResourceIds.h "#define IDB_EXTRA 171\n")
expect(id-without-file fail "listed but missing: bitmaps/171.bmp")

make_copy(id-twice)
file(APPEND ${WORK}/id-twice/ResourceIds.h "#define IDB_AGAIN 168\n")
expect(id-twice fail "bitmap number 168 is given twice")

make_copy(sizes-renamed)
file(READ ${WORK}/sizes-renamed/IconSizes.h text)
string(REPLACE "ICON_PNG_SIZES" "ICON_SIZES" text "${text}")
file(WRITE ${WORK}/sizes-renamed/IconSizes.h "${text}")
expect(sizes-renamed fail "holds no list 'ICON_PNG_SIZES")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the art list check failed")
endif()
