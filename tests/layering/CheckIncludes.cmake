# Checks every #include of the source tree against the layers' arrows, as
# cmake/Layers.cmake lists them for the build (KELPWICK_ARROWS_<folder>): a
# file of a layer's folder may include its own folder's headers, those of
# the folders its arrows name, and the standard library. Besides:
#
#   game/FileIO.cpp may include the POSIX file calls (<fcntl.h>,
#                   <sys/stat.h>, <unistd.h>);
#   platform/qt/StartOutput.cpp the POSIX descriptor calls (<fcntl.h>,
#                   <sys/mman.h>, <unistd.h>);
#   platform/qt/AreaScaler.cpp <immintrin.h>;
#   platform/qt/QtEntry.cpp the look at the user's bus socket (<sys/stat.h>,
#                   <unistd.h>);
#   tools/, tests/  may include anything but Qt.
#
# Qt headers (<QImage>, <QtGui/QImage>, ...) are allowed only in platform/qt/
# and in the tests that drive the Qt backend (tests/platform/qt/, tests/app/).
# A project include names its folder ("game/Game.h", "platform/window/Wnd.h");
# an include that names no known folder (a bare "platform/Wnd.h" too) counts
# as leaving the layer. The build enforces the same arrows on its own: each
# target exports only its own folders (kelpwick_headers in CMakeLists.txt).
#
# An arrow reaches on as a link does: what a folder's arrows reach, it may
# include too. The arrows are read from cmake/Layers.cmake under ROOT, or
# from LAYERS_FILE when given (the self-test's planted tree has none).
#
# Usage: cmake -DROOT=<source tree> -P CheckIncludes.cmake
# Prints one line per forbidden include and fails when there is any.

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckIncludes: pass -DROOT=<source tree>")
endif()
if(NOT LAYERS_FILE)
  set(LAYERS_FILE "${ROOT}/cmake/Layers.cmake")
endif()
include("${LAYERS_FILE}")

set(LAYERS game ai display platform resources app tools tests)

# The rooms of platform/, each a layer of its own.
set(PLATFORM_ROOMS draw window qt)

set(STANDARD_HEADERS
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
  cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine
  csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
  exception execution filesystem format forward_list fstream functional future initializer_list
  iomanip ios iosfwd iostream istream iterator latch limits list locale map memory memory_resource
  mutex new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
  semaphore set shared_mutex source_location span sstream stack stdexcept stop_token streambuf
  string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version)

# The folder a file belongs to, for its rules (the file itself when it has
# arrows of its own).
function(file_layer path out)
  if(DEFINED KELPWICK_ARROWS_${path})
    set(${out} "${path}" PARENT_SCOPE)
  elseif(path MATCHES "^platform/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST PLATFORM_ROOMS)
    set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^tests/platform/qt/" OR path MATCHES "^tests/app/")
    set(${out} "qt-tests" PARENT_SCOPE)
  else()
    string(REGEX REPLACE "/.*" "" first "${path}")
    set(${out} "${first}" PARENT_SCOPE)
  endif()
endfunction()

# The folder a project include names ("platform/window" for a room of
# platform/), or "".
function(include_layer name out)
  if(name MATCHES "^platform/")
    if(name MATCHES "^platform/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST PLATFORM_ROOMS)
      set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
      set(${out} "" PARENT_SCOPE)
    endif()
    return()
  endif()
  string(REGEX REPLACE "/.*" "" first "${name}")
  if(name MATCHES "/" AND first IN_LIST LAYERS)
    set(${out} "${first}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

function(is_qt_header name out)
  if(name MATCHES "^Qt[A-Za-z0-9]*/" OR name MATCHES "^Q[A-Za-z0-9_]*(\\.h)?$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The folders and headers the arrows of `layer` reach, directly or on.
function(reachable layer out)
  set(seen)
  set(todo ${KELPWICK_ARROWS_${layer}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      if(DEFINED KELPWICK_ARROWS_${next})
        list(APPEND todo ${KELPWICK_ARROWS_${next}})
      endif()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Whether a file of `layer` may include the project header `name`: its own
# folder's, or one its arrows reach (a folder, or that very header).
function(quoted_allowed layer name out)
  include_layer("${name}" target)
  reachable("${layer}" below)
  set(ok FALSE)
  if(layer STREQUAL "tools" OR layer STREQUAL "tests" OR layer STREQUAL "qt-tests")
    set(ok TRUE)
  elseif(target STREQUAL "")
    set(ok FALSE)
  elseif(target STREQUAL layer OR target IN_LIST below OR name IN_LIST below)
    set(ok TRUE)
  elseif(layer MATCHES "^([^/]+)/[^/]+\\.[a-z]+$" AND target STREQUAL CMAKE_MATCH_1)
    # A file with arrows of its own still reaches its folder's headers.
    set(ok TRUE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

# Whether the file `path` of `layer` may include the system header `name`.
function(angled_allowed layer path name out)
  is_qt_header("${name}" qt)
  set(ok FALSE)
  if(qt)
    if(layer STREQUAL "platform/qt" OR layer STREQUAL "qt-tests")
      set(ok TRUE)
    endif()
  elseif(layer STREQUAL "tools" OR layer STREQUAL "tests" OR layer STREQUAL "qt-tests")
    set(ok TRUE)
  elseif(path STREQUAL "game/FileIO.cpp" AND name MATCHES "^(fcntl|sys/stat|unistd)\\.h$")
    # The one file of the program that reads and writes whole files does it
    # with the POSIX file calls, for the program and the tools alike.
    set(ok TRUE)
  elseif(path STREQUAL "platform/qt/StartOutput.cpp" AND name MATCHES "^(fcntl|sys/mman|unistd)\\.h$")
    # Standard error, held in a memory file while the toolkit starts.
    set(ok TRUE)
  elseif(path STREQUAL "platform/qt/QtEntry.cpp" AND name MATCHES "^(sys/stat|unistd)\\.h$")
    # Before the toolkit starts: is the user's session bus socket there, and
    # the user's own, as the D-Bus library asks.
    set(ok TRUE)
  elseif(path STREQUAL "platform/qt/AreaScaler.cpp" AND name STREQUAL "immintrin.h")
    # The resampler's vector code, chosen at run time where the processor
    # has it, beside the plain code.
    set(ok TRUE)
  elseif(name IN_LIST STANDARD_HEADERS)
    set(ok TRUE)
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

set(globs)
foreach(layer IN LISTS LAYERS)
  foreach(ext h hpp cpp cc cxx inl)
    list(APPEND globs "${ROOT}/${layer}/*.${ext}")
  endforeach()
endforeach()
file(GLOB_RECURSE files RELATIVE "${ROOT}" ${globs})
list(SORT files)

set(violations 0)
set(checked 0)
foreach(path IN LISTS files)
  file_layer("${path}" layer)
  file(STRINGS "${ROOT}/${path}" lines REGEX "^[ \t]*#[ \t]*include")
  math(EXPR checked "${checked} + 1")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      quoted_allowed("${layer}" "${CMAKE_MATCH_1}" ok)
      set(shown "\"${CMAKE_MATCH_1}\"")
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      angled_allowed("${layer}" "${path}" "${CMAKE_MATCH_1}" ok)
      set(shown "<${CMAKE_MATCH_1}>")
    else()
      continue()
    endif()
    if(NOT ok)
      message("${path}: #include ${shown} is not allowed in ${layer}/")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "CheckIncludes: no source files under ${ROOT}")
endif()
if(violations GREATER 0)
  message(FATAL_ERROR "CheckIncludes: ${violations} include(s) against the layers in ${checked} files")
endif()
message("CheckIncludes: ${checked} files follow the layers")
