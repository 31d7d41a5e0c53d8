# The circle check against small planted folders: a circle of three units
# (a header's source file including the next unit's header), and a unit that
# includes its own header and a header of another folder, which are no
# circle. The check must name the circle and fail; with the last include of
# the circle turned round it must pass.
#
# Usage: cmake -DCHECKER=<CheckCircles.cmake> -DWORK=<scratch folder> -P CheckCirclesSelfTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")

function(plant path text)
  file(WRITE "${WORK}/${path}" "${text}\n")
endfunction()

function(run_check out_result out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DFOLDERS=room,other -P ${CHECKER}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

# Apple -> Banana -> Cherry -> Apple, each through its source file; Date
# includes its own header and Apple's, and other/Elder.h includes Date's
# header of the room: neither is a circle.
plant(room/Apple.h "#pragma once")
plant(room/Apple.cpp "#include \"room/Apple.h\"\n#include \"room/Banana.h\"")
plant(room/Banana.h "#pragma once\n#include <vector>")
plant(room/Banana.cpp "#include \"room/Banana.h\"\n#  include \"room/Cherry.h\"")
plant(room/Cherry.h "#pragma once")
plant(room/Cherry.cpp "#include \"room/Cherry.h\"\n#include \"room/Apple.h\"")
plant(room/Date.h "#pragma once\n#include \"room/Apple.h\"")
plant(room/Date.cpp "#include \"room/Date.h\"\n#include \"other/Elder.h\"")
plant(other/Elder.h "#pragma once\n#include \"room/Date.h\"")

run_check(result output)
if(result EQUAL 0)
  message(FATAL_ERROR "CheckCirclesSelfTest: the check passed a planted circle:\n${output}")
endif()
if(NOT output MATCHES "room/: the includes go round in a circle: Apple -> Banana -> Cherry -> Apple")
  message(FATAL_ERROR "CheckCirclesSelfTest: the planted circle is not named:\n${output}")
endif()
if(output MATCHES "Date" OR output MATCHES "Elder" OR output MATCHES "other/:")
  message(FATAL_ERROR "CheckCirclesSelfTest: an include that closes no circle was reported:\n${output}")
endif()
if(NOT output MATCHES "1 circle\\(s\\)")
  message(FATAL_ERROR "CheckCirclesSelfTest: the circle was not reported once:\n${output}")
endif()

# Cherry no longer includes Apple, Apple includes Cherry: one way.
plant(room/Cherry.cpp "#include \"room/Cherry.h\"")
plant(room/Apple.cpp "#include \"room/Apple.h\"\n#include \"room/Banana.h\"\n#include \"room/Cherry.h\"")
run_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "CheckCirclesSelfTest: the check failed a tree with no circle:\n${output}")
endif()
message("CheckCirclesSelfTest: the planted circle was found, and the one-way tree passed")
