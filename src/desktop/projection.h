#pragma once
// The vertical field of view a picture of the given shape is drawn with.
// A camera's field of view is vertical on a landscape screen, where wider
// screens see more to the sides (Hor+). On a portrait screen the same
// vertical angle would leave a slit of a view, so there the angle spans the
// screen's width instead and the taller screen sees more above and below
// (Vert-): the horizontal field of view never falls below that of the
// narrowest landscape screen (a square one, whose horizontal and vertical
// angles are equal). Degrees in, degrees out, below 180.
namespace desktop {

float VerticalFieldOfView(float fieldOfView, float aspect);

}  // namespace desktop
