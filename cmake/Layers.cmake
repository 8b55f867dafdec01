# wobbly_layer(NAME FOLDER [EXECUTABLE]): a static library (or a program) from every .cpp under
# FOLDER. Its headers are reached as "FOLDER/..." through a staging directory that holds only a
# link to FOLDER, so a layer cannot include the headers of a layer that it does not link to.
function(wobbly_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h")
  if("EXECUTABLE" IN_LIST ARGN)
    add_executable(${name} ${sources} ${headers})
  else()
    add_library(${name} STATIC ${sources} ${headers})
  endif()
  set(stage "${PROJECT_BINARY_DIR}/include/${name}")
  get_filename_component(parent "${stage}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${stage}/${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${stage}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC "${stage}")
endfunction()
