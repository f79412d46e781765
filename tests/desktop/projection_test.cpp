#include "desktop/projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace desktop {
namespace {

double Horizontal(double vertical, double aspect) {
  const double rad = 3.14159265358979 / 180;
  return 2 * std::atan(std::tan(vertical * 0.5 * rad) * aspect) / rad;
}

TEST(Projection, LandscapeScreensKeepTheCamerasVerticalAngle) {
  for (float aspect : {1.f, 4.f / 3.f, 16.f / 9.f, 2560.f / 1080.f}) {
    EXPECT_FLOAT_EQ(VerticalFieldOfView(60, aspect), 60) << aspect;
    EXPECT_FLOAT_EQ(VerticalFieldOfView(30, aspect), 30) << "a zoom on " << aspect;
  }
}

// A portrait screen sees at least as far to the sides as a square one, so a
// phone held upright still shows the room, not a slit of it.
TEST(Projection, PortraitScreensSpanTheAngleAcrossTheirWidth) {
  struct Case {
    float fieldOfView, aspect;
  };
  for (Case c : {Case{60, 720.f / 1280.f}, Case{60, 1080.f / 2400.f}, Case{30, 720.f / 1280.f}, Case{100, 0.75f}}) {
    const float vertical = VerticalFieldOfView(c.fieldOfView, c.aspect);
    EXPECT_GT(vertical, c.fieldOfView) << "taller screens see more above and below";
    EXPECT_NEAR(Horizontal(vertical, c.aspect), c.fieldOfView, 0.01) << c.fieldOfView << " at " << c.aspect;
    EXPECT_LT(vertical, 180);
  }
  EXPECT_NEAR(VerticalFieldOfView(60, 720.f / 1280.f), 91.49, 0.01);
}

TEST(Projection, ExtremeShapesAndAnglesStayDrawable) {
  EXPECT_LE(VerticalFieldOfView(170, 0.01f), 179);
  EXPECT_GT(VerticalFieldOfView(170, 0.01f), 170);
  EXPECT_FLOAT_EQ(VerticalFieldOfView(60, 0), 60) << "a window of no width draws nothing but must not fail";
  EXPECT_FLOAT_EQ(VerticalFieldOfView(60, std::nanf("")), 60);
  EXPECT_FLOAT_EQ(VerticalFieldOfView(500, 2), 179);
  EXPECT_FLOAT_EQ(VerticalFieldOfView(-5, 2), 1);
}

}  // namespace
}  // namespace desktop
