# Run at every build (cmake -P): writes OUT with the git revision the sources came from, or
# "unknown" outside a checkout, touching the file only when the revision changed.
#   -DSOURCE_DIR=<sources> -DOUT=<source file defining kOrbRevision>
cmake_minimum_required(VERSION 3.25)
set(revision "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --abbrev=10
    OUTPUT_VARIABLE described
    RESULT_VARIABLE failed
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND described)
    set(revision "${described}")
  endif()
endif()
set(text "// Written by the build: the revision the sources came from.\nextern const char* const kOrbRevision;\nconst char* const kOrbRevision = \"${revision}\";\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
