#pragma once
// A running hash of the world's state, frame by frame: every object's name,
// active flag and transform, and every component's enabled flag and
// registered fields. Two runs of one scenario with one seed must give the
// same hash; when they do not, the first frame that differs is the place to
// look (--hash prints it at the end of a scenario).
#include <cstdint>
#include <string>

namespace platform {
class World;
}

namespace app {

class StateHash {
 public:
  // Folds the world as it stands after a frame into the running hash.
  void AddFrame(const platform::World& world);
  std::uint64_t Value() const { return hash_; }
  long long Frames() const { return frames_; }
  std::string Text() const;  // 16 hex digits

  // The hash of one frame's state alone.
  static std::uint64_t Of(const platform::World& world);

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
  long long frames_ = 0;
};

}  // namespace app
