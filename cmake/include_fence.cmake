# Proofs that the include roots and the engine's room rule hold.

# The room rule runs before the engine layer builds, on every change to a
# source file; a broken rule fails the build.
file(GLOB_RECURSE room_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
set(rooms_stamp ${CMAKE_BINARY_DIR}/rooms_checked.stamp)
add_custom_command(OUTPUT ${rooms_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -DSTAMP=${rooms_stamp}
          -P ${CMAKE_CURRENT_LIST_DIR}/check_rooms.cmake
  DEPENDS ${room_sources} ${CMAKE_CURRENT_LIST_DIR}/check_rooms.cmake
  COMMENT "Checking the include rules of the engine's rooms")
add_custom_target(check_rooms ALL DEPENDS ${rooms_stamp})
add_dependencies(cronehouse_platform check_rooms)

# The same check refuses a core/ header that reaches into a service.
add_test(NAME fence.rooms_refuse_core_reaching_up
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/include_fence/rooms_fixture
          -P ${CMAKE_CURRENT_LIST_DIR}/check_rooms.cmake)
set_tests_properties(fence.rooms_refuse_core_reaching_up PROPERTIES LABELS fence
  PASS_REGULAR_EXPRESSION "platform/core/reaches_up.h: includes platform/services/ui.h, but core/ includes nothing above it")

# Compiles a fence source with exactly the include directories a library's
# own sources get, so the test sees what the build sees.
function(cronehouse_fence name library source expect)
  set(dirs "$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>")
  add_test(NAME fence.${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only "$<$<BOOL:${dirs}>:-I$<JOIN:${dirs},;-I>>"
            ${CMAKE_CURRENT_LIST_DIR}/include_fence/${source}
    COMMAND_EXPAND_LISTS)
  set_tests_properties(fence.${name} PROPERTIES LABELS fence PASS_REGULAR_EXPRESSION "${expect}")
endfunction()

cronehouse_fence(platform_refuses_game cronehouse_platform platform_includes_game.cpp
  "player/player_controller.h: No such file")
cronehouse_fence(platform_refuses_desktop cronehouse_platform platform_includes_desktop.cpp
  "desktop/window.h: No such file")
cronehouse_fence(game_refuses_desktop cronehouse_game game_includes_desktop.cpp
  "desktop/window.h: No such file")
# The control: the same command accepts the engine's own headers.
add_test(NAME fence.platform_sees_itself
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
          "-I$<JOIN:$<TARGET_PROPERTY:cronehouse_platform,INCLUDE_DIRECTORIES>,;-I>"
          ${CMAKE_CURRENT_LIST_DIR}/include_fence/platform_includes_platform.cpp
  COMMAND_EXPAND_LISTS)
set_tests_properties(fence.platform_sees_itself PROPERTIES LABELS fence)
