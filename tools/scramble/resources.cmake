# Scrambles every table source resources/tables/<name>.json into ${ORB_RESOURCE_DIR}/Data/<name>
# with orb_scramble, then drops the plain copies that the data copy put in
# ${ORB_RESOURCE_DIR}/tables, so the built resources hold only the scrambled tables.
# The engine's scrambler and the game's key settings, read from the same file as the game does.
target_link_libraries(orb_scramble PRIVATE orbengine)
orb_include_root(orb_scramble engine game)
target_sources(orb_scramble PRIVATE ${CMAKE_SOURCE_DIR}/src/game/core/key_settings.cpp)
set(ORB_KEY_SETTINGS ${CMAKE_SOURCE_DIR}/resources/Data/keys.json)

file(GLOB ORB_TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/tables/*.json)
set(ORB_TABLE_OUTPUTS)
foreach(ORB_TABLE_SOURCE ${ORB_TABLE_SOURCES})
  get_filename_component(ORB_TABLE_NAME ${ORB_TABLE_SOURCE} NAME_WE)
  list(APPEND ORB_TABLE_OUTPUTS ${ORB_RESOURCE_DIR}/Data/${ORB_TABLE_NAME})
endforeach()

set(ORB_TABLES_STAMP ${CMAKE_BINARY_DIR}/resources_tables.stamp)
add_custom_command(
  OUTPUT ${ORB_TABLES_STAMP} ${ORB_TABLE_OUTPUTS}
  COMMAND orb_scramble --keys ${ORB_KEY_SETTINGS} --out-dir ${ORB_RESOURCE_DIR}/Data
          ${ORB_TABLE_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORB_RESOURCE_DIR}/tables
  COMMAND ${CMAKE_COMMAND} -E touch ${ORB_TABLES_STAMP}
  # After the data copy, which would otherwise bring the plain tables back.
  DEPENDS orb_scramble ${ORB_TABLE_SOURCES} ${ORB_KEY_SETTINGS} ${CMAKE_BINARY_DIR}/resources_data.stamp
  COMMENT "Scrambling config tables"
  VERBATIM)
list(APPEND ORB_RESOURCE_STAMPS ${ORB_TABLES_STAMP})
