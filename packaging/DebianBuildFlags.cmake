# Debian's hardening flags for the optimised builds, as dpkg-buildflags gives
# them with every hardening feature on: fortified C library calls, stack
# protector and clash protection, read-only relocations bound at start
# (relro, bindnow). The Debian package is made from such a build. The
# sanitiser and fuzzing builds, and builds without optimisation (fortify
# needs it), keep their own flags.
option(KELPWICK_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(DPKG_BUILDFLAGS_EXE dpkg-buildflags)
if(KELPWICK_HARDENING AND NOT KELPWICK_SANITIZE AND NOT KELPWICK_FUZZ AND DPKG_BUILDFLAGS_EXE
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS_EXE} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type sets the optimisation and debug information.
    list(FILTER flags EXCLUDE REGEX "^-(O[0-9s]?|g)$")
    set(KELPWICK_${kind} ${flags})
  endforeach()
  add_compile_options(${KELPWICK_CPPFLAGS} ${KELPWICK_CXXFLAGS})
  add_link_options(${KELPWICK_LDFLAGS})
  message(STATUS "Debian hardening flags: ${KELPWICK_CPPFLAGS} ${KELPWICK_CXXFLAGS} ${KELPWICK_LDFLAGS}")
endif()
