# The web edition's side of the build (emcc, through scripts/build-web.sh): the libraries that
# scripts/build-web-deps.sh made from Debian's sources, linked by path under the names the
# desktop's find_package gives them (emscripten's own ports would be downloaded), and the two
# programs: the page's and node's.
set(ORB_WEB_DEPS "" CACHE PATH "The folder scripts/build-web-deps.sh printed")
set(ORB_WEB_RESOURCES "" CACHE PATH "A built resource folder (the desktop build's)")
set(ORB_WEB_FONTS "" CACHE PATH "The fonts of the page, subset by scripts/build-web.sh")
if(NOT EXISTS "${ORB_WEB_DEPS}/.complete")
  message(FATAL_ERROR "ORB_WEB_DEPS must name the folder scripts/build-web-deps.sh built")
endif()

function(orb_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(paths)
  foreach(file ${ARGN})
    list(APPEND paths "${ORB_WEB_DEPS}/lib/${file}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ORB_WEB_DEPS}/include;${ORB_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${paths}")
endfunction()
orb_web_library(SDL2::SDL2 libSDL2.a)
orb_web_library(SDL2_image::SDL2_image libSDL2_image.a)
orb_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a)
orb_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
orb_web_library(box2d::box2d libbox2d.a)
orb_web_library(SQLite::SQLite3 libsqlite3.a)
orb_web_library(PkgConfig::NETTLE libnettle.a)
orb_web_library(PkgConfig::VORBISFILE libvorbisfile.a libvorbis.a libogg.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${ORB_WEB_DEPS}/include")
add_library(Threads::Threads INTERFACE IMPORTED)

# Exceptions are caught (a damaged table or save is read through the JSON library's); libc++ 13
# warns that its <experimental/coroutine> goes in LLVM 15.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# What both programs link: memory that grows, the exported entry points of the page.
# web/orbstrike-lib.js pulls in the JavaScript helpers SDL calls.
set(ORB_WEB_LINK "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/orbstrike-lib.js"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1)

function(orb_web_programs)
  # node: the same game for headless runs, the real files through node's own.
  add_executable(orbstrike_node src/main.cpp)
  target_link_libraries(orbstrike_node PRIVATE ${ORB_ALL_LAYERS})
  target_link_options(orbstrike_node PRIVATE ${ORB_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1
                      -sEXIT_RUNTIME=1)
  set_target_properties(orbstrike_node PROPERTIES OUTPUT_NAME orbstrike-node SUFFIX ".js")
  # --version names the git revision, as the desktop's does.
  set(generated ${CMAKE_BINARY_DIR}/generated)
  add_custom_target(orb_revision
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DOUT=${generated}/build_revision.cpp -P ${CMAKE_SOURCE_DIR}/cmake/revision.cmake
    BYPRODUCTS ${generated}/build_revision.cpp)
  target_sources(orbstrike_node PRIVATE ${generated}/build_revision.cpp)
  add_dependencies(orbstrike_node orb_revision)

  # The page's: the resources packed into orbstrike.data, the saves in IndexedDB.
  add_executable(orbstrike_web src/web_main.cpp)
  target_link_libraries(orbstrike_web PRIVATE ${ORB_ALL_LAYERS})
  target_link_options(orbstrike_web PRIVATE ${ORB_WEB_LINK} -sENVIRONMENT=web -lidbfs.js
    -sMODULARIZE=1 -sEXPORT_NAME=OrbStrike -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_orb_web_post,_orb_web_figures,_orb_web_visibility,_orb_web_watch_video,_orb_web_video_answers"
    "-sEXPORTED_RUNTIME_METHODS=ccall,FS,UTF8ToString,stringToUTF8,lengthBytesUTF8"
    "SHELL:--preload-file ${ORB_WEB_RESOURCES}@/res" "SHELL:--preload-file ${ORB_WEB_FONTS}@/fonts")
  set_target_properties(orbstrike_web PROPERTIES OUTPUT_NAME orbstrike SUFFIX ".js")
  # orbstrike.data is written by the link: a changed resource or font links the page again.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${ORB_WEB_RESOURCES}/* ${ORB_WEB_FONTS}/*)
  set_property(TARGET orbstrike_web APPEND PROPERTY LINK_DEPENDS ${packed})
endfunction()
