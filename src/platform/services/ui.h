#pragma once
// User interface widgets. A Canvas (reference size 1280 x 720, scaled by the
// screen's shorter side against the reference's, so a layout that fits a
// 720 x 720 square fits every shape) holds objects with a UiRect; Image, Text, Button and Slider sit on
// those objects. A widget is shown and hidden through its object. Pointer
// positions are screen pixels, origin bottom left.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/content/images.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class World;

class Canvas : public Component {
 public:
  vec2 referenceSize{1280, 720};
  int sortOrder = 0;
};

struct Rect {
  vec2 min{0}, max{0};  // screen pixels
  bool Contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  vec2 Size() const { return max - min; }
  vec2 Center() const { return (min + max) * 0.5f; }
};

// Placement inside the parent rectangle (the canvas at the top).
class UiRect : public Component {
 public:
  vec2 anchorMin{0.5f}, anchorMax{0.5f};
  vec2 pivot{0.5f};
  vec2 anchoredPosition{0};  // canvas units from the anchor
  vec2 sizeDelta{100, 100};  // canvas units (added to the anchors' span)
  Rect ScreenRect() const;   // in screen pixels for the current screen size
};

class Image : public Component {
 public:
  std::string sprite;  // name under assets/sprites, or "" for a plain rectangle
  // A picture made at run time (a photograph); drawn instead of `sprite`.
  std::shared_ptr<const Picture> picture;
  Color color;
  bool raycastTarget = true;
};

class Text : public Component {
 public:
  std::string text;
  Color color;
  int fontSize = 24;
  std::string alignment = "center";  // "left", "center", "right"
};

class Button : public Component {
 public:
  Event onClick;
  bool interactable = true;
  void Click();  // what a tap does: fires onClick when interactable and shown
};

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event onValueChanged;
  float Value() const { return value_; }
  void SetValue(float v);  // clamped to [min, max]; fires onValueChanged on change

 private:
  friend class TypeRegistry;  // the "value" field of scene files
  float value_ = 0;
};

struct PointerEventData {
  int pointerId = 0;
  vec2 position{0};
};

// Scripts that want pointer events on their widget implement these.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class Ui {
 public:
  explicit Ui(World& world) : world_(world) {}
  // Pointer (mouse or touch) went down / up at a screen position. Down picks
  // the topmost shown widget that takes pointers; up fires its button when the
  // pointer is still over it, and tells pointer-up handlers. Returns whether a
  // widget took the pointer.
  bool PointerDown(int pointerId, vec2 position);
  void PointerUp(int pointerId, vec2 position);
  void PointerMove(int pointerId, vec2 position);  // drags sliders
  // The topmost shown widget object under a point, or null.
  Entity* Pick(vec2 position) const;
  // Whether a press at `position` gets to `widget`: no other widget that takes
  // presses lies over it there. A button over the joystick or the look area
  // keeps the press to itself.
  bool Reaches(const Entity& widget, vec2 position) const;
  // Canvas scale: screen pixels per canvas unit.
  float Scale(const Canvas& canvas) const;

 private:
  struct Press { int pointerId; Ref<Entity> object; };
  World& world_;
  std::vector<Press> presses_;
};

}  // namespace platform
