# The house rule of the engine layer, checked on every build:
#   - core/ is the floor: it includes nothing from another room (the world
#     reaches its services through core/world_services.h; the assembly
#     platform/engine_services.cpp, outside core, builds them);
#   - a room's internal headers are included only inside that room.
# Run as: cmake -DSOURCE_DIR=<repo>/src -DSTAMP=<file> -P check_rooms.cmake
# A violation fails the build with the file, the line and the rule.

set(rooms core content services physics navigation)

# Headers that only their own room may include (backends behind the public
# physics.h, navigation.h and the scene manager).
set(internal_headers
  content/scene_loader.h
  physics/physics_scene.h physics/scene_impl.h physics/shape_builder.h
  physics/ray_shapes.h physics/query_filters.h
  navigation/nav_world.h navigation/nav_geometry.h navigation/nav_mesh_bake.h)

set(problems "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file ${files})
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/")
  set(room "")
  if(file MATCHES "^platform/([a-z_]+)/")
    set(room "${CMAKE_MATCH_1}")
  endif()
  foreach(line ${lines})
    if(NOT line MATCHES "\"platform/([a-z_]+)/([^\"]+)\"")
      continue()  # a header at the top of platform/ (none is internal)
    endif()
    set(target_room "${CMAKE_MATCH_1}")
    set(target "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    if(room STREQUAL "core" AND NOT target_room STREQUAL "core")
      string(APPEND problems "  ${file}: includes platform/${target}, but core/ includes nothing above it\n")
    endif()
    list(FIND internal_headers "${target}" internal)
    if(NOT internal EQUAL -1 AND NOT room STREQUAL target_room)
      string(APPEND problems "  ${file}: includes platform/${target}, an internal header of ${target_room}/\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "include rules of the engine's rooms broken:\n${problems}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
