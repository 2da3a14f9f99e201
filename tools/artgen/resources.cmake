# Draws the art and synthesises the sounds into the resource folder at build time.
# Roboto Black comes from fonts-roboto-unhinted; set ORB_ARTGEN_FONT to use another file.
set(ORB_ARTGEN_FONT
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"
    CACHE FILEPATH "Roboto Black font file used for the logo and glyph icons")

target_link_libraries(orb_artgen PRIVATE PkgConfig::CAIRO)
# libvorbisenc writes the music loops as Ogg Vorbis.
pkg_check_modules(ORB_ARTGEN_VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_link_libraries(orb_artgen PRIVATE PkgConfig::ORB_ARTGEN_VORBIS)

# FreeType loads the font file directly; without it cairo picks "Roboto" by family name.
pkg_check_modules(ORB_ARTGEN_FREETYPE IMPORTED_TARGET freetype2)
if(ORB_ARTGEN_FREETYPE_FOUND)
  target_link_libraries(orb_artgen PRIVATE PkgConfig::ORB_ARTGEN_FREETYPE)
  target_compile_definitions(orb_artgen PRIVATE ORB_ARTGEN_FREETYPE=1)
endif()

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/resources_art.stamp
  COMMAND orb_artgen --font ${ORB_ARTGEN_FONT} ${ORB_RESOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/resources_art.stamp
  DEPENDS orb_artgen
  COMMENT "Drawing art and synthesising sounds")
list(APPEND ORB_RESOURCE_STAMPS ${CMAKE_BINARY_DIR}/resources_art.stamp)
