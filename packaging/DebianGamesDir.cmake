# Run by CPack after it has staged the installed files and before it builds
# the Debian package. Debian keeps the programs of packages in section games
# in /usr/games, so the program moves there from the plain install's bin
# folder. The desktop entry starts it by name, and /usr/games is on the
# search path of every Debian login.
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(from "${stage}/${CPACK_KELPWICK_BINDIR}/kelpwick")
if(NOT EXISTS "${from}")
  message(FATAL_ERROR "The program was not staged at ${from}")
endif()
file(MAKE_DIRECTORY "${stage}/games")
file(RENAME "${from}" "${stage}/games/kelpwick")
# Leave no empty bin folder behind.
file(GLOB left "${stage}/${CPACK_KELPWICK_BINDIR}/*")
if(NOT left)
  file(REMOVE_RECURSE "${stage}/${CPACK_KELPWICK_BINDIR}")
endif()
