# Helpers shared by the deliverables' build files.

# Sources of a deliverable: every .cpp below its folder, picked up as files are added.
function(corvanta_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER found EXCLUDE REGEX "/resources/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Copies a deliverable's resources/ folder beside the programs, where Bundle looks for it.
function(corvanta_resources target name dir)
  if(EXISTS "${dir}/resources")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/resources/*")
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}-resources.stamp")
    add_custom_command(OUTPUT "${stamp}"
      COMMAND ${CMAKE_COMMAND} -E copy_directory "${dir}/resources" "${CORVANTA_RESOURCE_DIR}/${name}"
      COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
      DEPENDS ${files}
      COMMENT "Copying ${name} resources")
    add_custom_target(${target}Resources DEPENDS "${stamp}")
    add_dependencies(${target} ${target}Resources)
  endif()
endfunction()

# A shared library deliverable made of every source below its folder.
function(corvanta_library target)
  cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LINKS" ${ARGN})
  corvanta_sources(srcs "${CMAKE_CURRENT_SOURCE_DIR}")
  add_library(${target} SHARED ${srcs})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  corvanta_resources(${target} ${target} "${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()
