// Our side of the peer benchmark (bench/peers/README.md): the room that
// room.py wrote, a capsule walked with the same input pattern as Godot's
// side at 50 physics steps a second, and one 6 m ray a frame. Prints the
// mean frame time after a warm-up, as godot/room.gd does.
//   peer_room ROOM.json walk|stand [FRAMES]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/registry.h"
#include "platform/core/script.h"
#include "platform/physics/physics.h"
#include "testing/test_world.h"

namespace {

using platform::vec3;

constexpr int kWarmup = 120;
constexpr float kWalkSpeed = 2.4f;
constexpr float kEye = 0.7f;

class PeerWalker : public platform::Script {
 public:
  bool walk = true;
  void OnStart() override { capsule_ = GetComponent<platform::CharacterCapsule>().get(); }
  void OnFrame() override {
    ++frame_;
    platform::RaycastHit hit;
    world().physics().Raycast(transform().Position() + vec3(0, kEye, 0), vec3(0, 0, 1), hit, 6.f);
  }
  void OnPhysicsStep() override {
    const float dt = world().time.fixedDeltaTime;
    vec3 v(0);
    if (walk) {
      const float forward = (frame_ / 120) % 2 == 1 ? -1.f : 1.f;
      const float side = (frame_ / 45) % 3 == 0 ? 0.5f : 0.f;
      v = glm::normalize(vec3(side, 0, forward)) * kWalkSpeed;
    }
    fall_ = capsule_->IsGrounded() ? -2.f : fall_ - 9.81f * 2.f * dt;
    v.y = fall_;
    capsule_->Move(v * dt);
  }
  static void Describe(platform::TypeBuilder<PeerWalker>& t) { t.Field("walk", &PeerWalker::walk); }

 private:
  platform::CharacterCapsule* capsule_ = nullptr;
  long frame_ = 0;
  float fall_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: peer_room ROOM.json walk|stand [FRAMES]\n");
    return 2;
  }
  const std::string mode = argv[2];
  const int frames = argc > 3 ? std::stoi(argv[3]) : 3000;
  std::ifstream file(argv[1]);
  std::stringstream text;
  text << file.rdbuf();
  std::string room = text.str();
  // The walker joins the room's boxes as its last object.
  const std::string walker = R"(,{"name": "Walker", "position": [0, 0.9, -1.6], "components": [)"
                             R"({"type": "CharacterCapsule", "radius": 0.35, "height": 1.8},)"
                             R"({"type": "PeerWalker", "walk": )" +
                             std::string(mode == "walk" ? "true" : "false") + "}]}]}";
  const std::size_t end = room.rfind("]}");
  if (end == std::string::npos) {
    std::fprintf(stderr, "peer_room: %s is not a room file\n", argv[1]);
    return 2;
  }
  room.replace(end, 2, walker);

  platform::TypeRegistry types;
  types.Register<PeerWalker>("PeerWalker");
  platform::TestWorld t(types);
  if (!t.Load(room)) {
    std::fprintf(stderr, "peer_room: %s", t.FaultText().c_str());
    return 1;
  }
  t.Frames(kWarmup);
  const auto start = std::chrono::steady_clock::now();
  t.Frames(frames);
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::printf("frame_us %f\n", us / frames);
  const vec3 at = t.Get("Walker").transform().Position();
  std::printf("at (%g, %g, %g)\n", at.x, at.y, at.z);
  return 0;
}
