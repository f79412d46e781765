/*
 * Switches on the world's frame clock at construction, then prints the median, p10 and p90 of its
 * recorded frames and a median per frame part; when off, it does neither.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <vector>

#include "platform/core/world.h"

namespace app {

namespace {

// The q-quantile (0..1) by nearest rank; 0 for no samples.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  // Adding 0.5 rounds to the nearest index: 10 samples at q 0.9 give 8.1 + 0.5, cut to 8.
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * double(v.size() - 1) + 0.5));
  // A partial sort is enough, as only element k must land in its sorted place.
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

}  // namespace

FrameStats::FrameStats(platform::World& world, bool on) : world_(world), on_(on) {
  if (on_) world_.frameClock.Enable(true);
}

void FrameStats::Print(std::FILE* out) const {
  if (!on_) return;
  const auto& frames = world_.frameClock.Frames();
  std::vector<double> totals;
  for (const auto& f : frames) totals.push_back(f.total * 1e6);
  std::fprintf(out, "frame time over %zu frames: median %.1f us, p10 %.1f us, p90 %.1f us\n", frames.size(),
               Quantile(totals, 0.5), Quantile(totals, 0.1), Quantile(totals, 0.9));
  std::fprintf(out, "median per part of the frame:");
  for (int p = 0; p < platform::kFramePartCount; ++p) {
    std::vector<double> spent;
    // Each part's median is taken on its own, so they need not add up to the frame's median.
    for (const auto& f : frames) spent.push_back(f.phase[p] * 1e6);
    std::fprintf(out, " %s %.1f us%s", platform::FramePartName(static_cast<platform::FramePart>(p)),
                 Quantile(spent, 0.5), p + 1 < platform::kFramePartCount ? "," : "\n");
  }
}

}  // namespace app
