# Builds the resource folder next to the game: the data files copied as they are, the tables
# scrambled into Data/<name>, and the art and sounds drawn by our generator.
set(ORB_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)

file(GLOB_RECURSE ORB_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/resources_data.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${ORB_RESOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/resources_data.stamp
  DEPENDS ${ORB_DATA_FILES}
  COMMENT "Copying data resources")
set(ORB_RESOURCE_STAMPS ${CMAKE_BINARY_DIR}/resources_data.stamp)

# Every folder under tools/ is one build tool, named orb_<folder>; its resources.cmake links what
# it uses.
file(GLOB ORB_TOOL_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*)
foreach(dir ${ORB_TOOL_DIRS})
  if(IS_DIRECTORY ${dir})
    get_filename_component(tool ${dir} NAME)
    file(GLOB tool_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(tool_sources)
      add_executable(orb_${tool} ${tool_sources})
      if(EXISTS ${dir}/resources.cmake)
        include(${dir}/resources.cmake)
      endif()
    endif()
  endif()
endforeach()

add_custom_target(orb_resources ALL DEPENDS ${ORB_RESOURCE_STAMPS})
