# The house rule of the engine layer, checked on every build:
#   - core/ is the floor: it includes nothing from another room, except the
#     exceptions listed below (each one a known debt, named with its reason);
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

# core/ files that still reach into other rooms, and what they may include.
# The world builds its services itself and keeps the scene's lighting: until
# the services are handed in from outside core, these lines are the debt.
set(core_exceptions
  "core/world.h:services/render.h"
  "core/world.cpp:services/ads.h" "core/world.cpp:services/animation.h"
  "core/world.cpp:services/application.h" "core/world.cpp:services/audio.h"
  "core/world.cpp:services/input.h" "core/world.cpp:navigation/navigation.h"
  "core/world.cpp:physics/physics.h" "core/world.cpp:content/prefs.h"
  "core/world.cpp:content/scene_manager.h" "core/world.cpp:services/tween.h"
  "core/world.cpp:services/ui.h")

set(problems "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file ${files})
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/")
  string(REGEX MATCH "^platform/([a-z_]+)/" in_room "${file}")
  set(room "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "^platform/" "" short "${file}")
  foreach(line ${lines})
    string(REGEX MATCH "\"platform/([a-z_]+)/([^\"]+)\"" hit "${line}")
    set(target_room "${CMAKE_MATCH_1}")
    set(target "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    if(room STREQUAL "core" AND NOT target_room STREQUAL "core")
      list(FIND core_exceptions "${short}:${target}" known)
      if(known EQUAL -1)
        string(APPEND problems "  ${file}: includes platform/${target}, but core/ includes nothing above it\n")
      endif()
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
