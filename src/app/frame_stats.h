#pragma once
// --stats: records every frame of a world and prints the median, 10th and
// 90th percentile frame time and the median time of each part of the frame.
#include <cstdio>

namespace platform {
class World;
}

namespace app {

class FrameStats {
 public:
  // Starts recording `world`'s frames when `on`; otherwise does nothing.
  FrameStats(platform::World& world, bool on);
  void Print(std::FILE* out = stdout) const;

 private:
  platform::World& world_;
  bool on_;
};

}  // namespace app
