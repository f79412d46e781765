#pragma once
// The debug inspector (Dear ImGui), toggled with F1: the scene tree, the
// selected object's components and registered fields (edited through the
// registry's FieldInfo get/set), the stored keys, the pending delayed calls,
// the routine count, frame time, and the last log lines. It draws over the
// window only, never into screenshots or photographs.
#include <SDL.h>

#include <deque>
#include <string>

#include "platform/core/ref.h"

namespace platform {
class World;
class Entity;
}  // namespace platform

namespace desktop {

struct FrameInfo {
  float frameMs = 0;     // wall time of the last frame
  float renderMs = 0;    // of which drawing
  int meshesDrawn = 0, lights = 0, widgets = 0, effects = 0;
  int qualityLevel = 1;
  std::string sound;     // "OpenAL: <device>" or why there is none
};

class Inspector {
 public:
  Inspector(SDL_Window* window, SDL_GLContext context);
  ~Inspector();
  Inspector(const Inspector&) = delete;

  void Toggle() { visible_ = !visible_; }
  bool Visible() const { return visible_; }
  // Feeds ImGui; true when the inspector took the event (the game must not see it).
  bool Handle(const SDL_Event& e);
  // Draws onto the bound framebuffer; nothing while hidden.
  void Draw(platform::World& world, const FrameInfo& info);
  void AddLogLine(const std::string& line);

 private:
  void SceneTree(platform::World& world);
  void TreeNode(platform::Entity& o);
  void Selected(platform::World& world);
  void Services(platform::World& world, const FrameInfo& info);

  bool visible_ = false;
  platform::Ref<platform::Entity> selected_;
  std::deque<std::string> log_;
  std::string editError_;
};

}  // namespace desktop
