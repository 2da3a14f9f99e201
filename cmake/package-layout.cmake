# Run by CPack between its staging install and the packing (CPACK_PRE_BUILD_SCRIPTS): the
# packaged binary goes to /usr/games, where Debian's games keep theirs. The game finds its
# resources from there as from bin/ (../share/orbstrike).
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/orbstrike")
list(FILTER staged INCLUDE REGEX "/usr/bin/orbstrike$")
foreach(binary IN LISTS staged)
  get_filename_component(bindir "${binary}" DIRECTORY)
  get_filename_component(usr "${bindir}" DIRECTORY)
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${binary}" "${usr}/games/orbstrike")
  file(REMOVE_RECURSE "${bindir}")
endforeach()
