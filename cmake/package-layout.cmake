# Run by CPack between its staging install and the packing (CPACK_PRE_BUILD_SCRIPTS): the
# packaged binary goes to /usr/games, where Debian's games keep theirs. The game finds its
# resources from there as from bin/ (../share/orbstrike). It also loses the compilers' version
# strings, as Debian's dh_strip takes them out (.comment and .note).
find_program(ORB_STRIP NAMES strip)
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/orbstrike")
list(FILTER staged INCLUDE REGEX "/usr/bin/orbstrike$")
foreach(binary IN LISTS staged)
  get_filename_component(bindir "${binary}" DIRECTORY)
  get_filename_component(usr "${bindir}" DIRECTORY)
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${binary}" "${usr}/games/orbstrike")
  if(ORB_STRIP)
    execute_process(COMMAND ${ORB_STRIP} --remove-section=.comment --remove-section=.note
                            "${usr}/games/orbstrike" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE "${bindir}")
endforeach()
