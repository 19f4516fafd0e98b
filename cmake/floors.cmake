# expose_headers(<target> <scope> <folder>)
# Lets <target> include "<folder's name>/x.h" without seeing the folders next to it.
function(expose_headers target scope folder)
  cmake_path(GET folder FILENAME name)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# add_floor(<folder> <library type> [ON <floors below>...] [USES <private libraries>...])
# One target for one folder. It sees the headers of the floors it stands on and no others, so an include that points
# upwards or sideways does not build.
function(add_floor folder type)
  cmake_parse_arguments(PARSE_ARGV 2 floor "" "" "ON;USES")
  cmake_path(GET folder FILENAME name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} ${type} ${sources})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME pravu_${name})
  expose_headers(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC ${floor_ON} PRIVATE ${floor_USES})
endfunction()
