#include "desktop/input_feeder.h"

#include <algorithm>
#include <cmath>

#include "desktop/ad_layer.h"
#include "desktop/key_names.h"
#include "platform/services/ads.h"
#include "platform/services/gamepad.h"
#include "platform/services/input.h"
#include "platform/services/ui.h"
#include "platform/core/world.h"

namespace desktop {

using platform::vec2;

namespace {
constexpr const char* kJoystickSprite = "joystick_ring";

// Keys that also hold a virtual button. The offered button is on F: E is
// the photo camera's own key, and one key for both would raise the camera
// at every door opened.
struct KeyButton {
  const char* key;
  const char* button;
};
constexpr KeyButton kKeyButtons[] = {{"Space", "Jump"}, {"C", "Crouchbtn"}, {"F", "Use"}};

bool Held(const std::set<std::string>& keys, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (keys.count(n)) return true;
  return false;
}

// SDL's pad buttons by the position names the game's pad roles use.
struct PadName {
  Uint8 button;
  std::string_view name;
};
constexpr PadName kPadNames[] = {{SDL_CONTROLLER_BUTTON_A, "south"},
                                 {SDL_CONTROLLER_BUTTON_B, "east"},
                                 {SDL_CONTROLLER_BUTTON_X, "west"},
                                 {SDL_CONTROLLER_BUTTON_START, "start"}};

int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

vec2 InputFeeder::MousePixels(int x, int y) const {
  float sx = float(screen_.drawableWidth) / float(std::max(1, screen_.windowWidth));
  float sy = float(screen_.drawableHeight) / float(std::max(1, screen_.windowHeight));
  return vec2(float(x) * sx, float(screen_.drawableHeight) - float(y) * sy);
}

vec2 InputFeeder::FingerPixels(float x, float y) const {
  return vec2(x * float(screen_.drawableWidth), (1.f - y) * float(screen_.drawableHeight));
}

void InputFeeder::Handle(const SDL_Event& e) {
  platform::Input& in = world_.input();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (in.cursorLocked) {  // mouse look: the pointer stays where it was
        in.AddLockedMouseDelta(vec2(float(e.motion.xrel), -float(e.motion.yrel)));
        break;
      }
      in.SetMousePosition(MousePixels(e.motion.x, e.motion.y));
      PointerMove(true, 0, MousePixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = MouseIndex(e.button.button);
      if (b < 0) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      vec2 p = MousePixels(e.button.x, e.button.y);
      in.SetMousePosition(p);
      in.SetMouseButton(b, down);
      in.SetKey("Mouse" + std::to_string(b), down);
      if (b == 0 && in.cursorLocked && !mouseIsPointer_) {
        // With the pointer locked there is nothing under it to press: the
        // click is the "use" of whatever the scan offers.
        in.SetButton("Use", down);
        break;
      }
      if (b == 0) {
        mouseIsPointer_ = down;
        if (down) PointerDown(true, 0, p);
        else PointerUp(true, 0, p);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Pulled out mid-walk: let go of everything it held.
      std::erase_if(pads_, [&](SDL_GameController* pad) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
        SDL_GameControllerClose(pad);
        return true;
      });
      ReleasePads();
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = std::clamp(float(e.caxis.value) / 32767.f, -1.f, 1.f);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: padMove_.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: padMove_.y = -v; break;  // SDL's y grows downwards
        case SDL_CONTROLLER_AXIS_RIGHTX: padLook_.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: padLook_.y = -v; break;
        default: break;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); break;
    case SDL_FINGERDOWN: PointerDown(false, e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERMOTION: PointerMove(false, e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERUP: PointerUp(false, e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y)); break;
    default: break;
  }
}

InputFeeder::~InputFeeder() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputFeeder::StartGamepads(std::string& error) {
  if (padsStarted_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("gamepads: ") + SDL_GetError();
    return false;
  }
  padsStarted_ = true;
  return true;
}

void InputFeeder::PadButton(Uint8 button, bool down) {
  platform::Input& in = world_.input();
  for (const auto& n : kPadNames) {
    if (n.button != button) continue;
    const platform::PadButtonRole* role = platform::FindPadButton(n.name);
    if (role->button) in.SetButton(role->button, down);
    if (!role->key) continue;
    // Left Control is also the keyboard's crouch key: held while either holds it.
    if (std::string_view(role->key) == "LeftControl") {
      padCrouch_ = down;
      UpdateCrouchKey();
    } else if (!FreesPointer(role->key, down)) {
      in.SetKey(role->key, down);
    }
  }
}

void InputFeeder::ReleasePads() {
  for (const auto& n : kPadNames) PadButton(n.button, false);
  padMove_ = padLook_ = vec2(0);
}

// With the pointer locked for mouse look, Escape first gives the pointer
// back, and that press is the pointer's alone: the menu opens at the next one.
bool InputFeeder::FreesPointer(std::string_view key, bool down) {
  if (key != "Escape") return false;
  platform::Input& in = world_.input();
  if (down && in.cursorLocked) {
    in.cursorLocked = false;
    in.cursorVisible = true;
    escapeFreedPointer_ = true;
    return true;
  }
  if (!down && escapeFreedPointer_) {
    escapeFreedPointer_ = false;
    return true;
  }
  return false;
}

void InputFeeder::Key(SDL_Keycode key, bool down) {
  std::string name = KeyName(key);
  if (name.empty() || FreesPointer(name, down)) return;
  platform::Input& in = world_.input();
  in.SetKey(name, down);
  if (down) keysHeld_.insert(name);
  else keysHeld_.erase(name);
  for (const auto& kb : kKeyButtons)
    if (name == kb.key) in.SetButton(kb.button, down);
  if (name == "C" || name == "LeftControl") UpdateCrouchKey();
}

// Two crouch rules share the player's capsule: "Crouchbtn" crouches, and the
// camera holds the capsule low only while left Control is held (and stands it
// up again otherwise). C and the pad's east button are the crouch keys, so
// they hold left Control as well, or the camera would stand the player up at
// once.
void InputFeeder::UpdateCrouchKey() {
  world_.input().SetKey("LeftControl", Held(keysHeld_, {"C", "LeftControl"}) || padCrouch_);
}

InputFeeder::Pointer* InputFeeder::FindPointer(bool mouse, long long finger) {
  for (auto& p : pointers_)
    if (!p.ended && p.mouse == mouse && (mouse || p.sdlFinger == finger)) return &p;
  return nullptr;
}

int InputFeeder::FreeId(bool forUi) const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(pointers_.begin(), pointers_.end(),
                            [&](const Pointer& p) { return (forUi ? p.uiId : p.touchId) == id; });
    if (!used) return id;
  }
}

platform::Entity* InputFeeder::JoystickAt(vec2 p) const {
  for (auto* image : world_.FindComponents<platform::Image>()) {
    if (!image->Enabled() || image->sprite != kJoystickSprite) continue;
    auto rect = image->entity().GetComponent<platform::UiRect>();
    if (rect && rect->ScreenRect().Contains(p)) return &image->entity();
  }
  return nullptr;
}

void InputFeeder::PointerDown(bool mouse, long long finger, vec2 p) {
  if (FindPointer(mouse, finger)) return;
  if (world_.ads().Current() != platform::Ads::Showing::None) {
    // An advertisement covers the game: only its close button takes presses.
    if (AdCloseButton(screen_.drawableWidth, screen_.drawableHeight).Contains(p)) world_.ads().Close();
    return;
  }
  Pointer ptr;
  ptr.mouse = mouse;
  ptr.sdlFinger = finger;
  ptr.uiId = mouse ? -1 : FreeId(true);
  ptr.touchId = FreeId(false);
  ptr.position = ptr.reported = p;
  // A widget drawn over the ring (an inventory slot, a button) takes the
  // press: the ring only gets what lands on the ring itself.
  platform::Entity* ring = JoystickAt(p);
  if (ring && !world_.ui().Reaches(*ring, p)) ring = nullptr;
  if (!joystickRing_ && ring) {
    joystickRing_ = ring->Self();
    ptr.joystick = true;
    pointers_.push_back(ptr);
    DriveJoystick(p);
    return;
  }
  pointers_.push_back(ptr);
  world_.ui().PointerDown(ptr.uiId, p);
}

void InputFeeder::PointerMove(bool mouse, long long finger, vec2 p) {
  Pointer* ptr = FindPointer(mouse, finger);
  if (!ptr) return;
  ptr->position = p;
  if (ptr->joystick) DriveJoystick(p);
  else world_.ui().PointerMove(ptr->uiId, p);
}

void InputFeeder::PointerUp(bool mouse, long long finger, vec2 p) {
  Pointer* ptr = FindPointer(mouse, finger);
  if (!ptr) return;
  ptr->position = p;
  ptr->ended = true;
  if (ptr->joystick) ReleaseJoystick();
  else world_.ui().PointerUp(ptr->uiId, p);
}

void InputFeeder::DriveJoystick(vec2 p) {
  platform::Entity* ring = joystickRing_.get();
  auto image = ring ? ring->GetComponent<platform::Image>() : platform::Ref<platform::Image>();
  auto rect = ring ? ring->GetComponent<platform::UiRect>() : platform::Ref<platform::UiRect>();
  if (!image || !image->Enabled() || !ring->ActiveInHierarchy() || !rect) {
    joystickValue_ = vec2(0);
    return;
  }
  platform::Rect r = rect->ScreenRect();
  float radius = std::max(1.f, r.Size().x * 0.5f);
  vec2 offset = p - r.Center();
  float len = glm::length(offset);
  if (len > radius) offset *= radius / len;
  joystickValue_ = offset / radius;
  for (platform::Transform* child : ring->transform().Children())
    if (auto knob = child->entity().GetComponent<platform::UiRect>()) {
      float scale = 1;
      for (platform::Transform* t = &ring->transform(); t; t = t->Parent())
        if (auto canvas = t->entity().GetComponent<platform::Canvas>()) scale = world_.ui().Scale(*canvas);
      knob->anchoredPosition = offset / std::max(1e-3f, scale);
      break;
    }
}

void InputFeeder::ReleaseJoystick() {
  if (platform::Entity* ring = joystickRing_.get())
    for (platform::Transform* child : ring->transform().Children())
      if (auto knob = child->entity().GetComponent<platform::UiRect>()) {
        knob->anchoredPosition = vec2(0);
        break;
      }
  joystickRing_ = nullptr;
  joystickValue_ = vec2(0);
}

void InputFeeder::BeforeFrame() {
  platform::Input& in = world_.input();
  // A ring switched off mid-drag lets go of the player's legs at once.
  if (joystickRing_) {
    auto image = joystickRing_->GetComponent<platform::Image>();
    if (!image || !image->Enabled() || !joystickRing_->ActiveInHierarchy()) joystickValue_ = vec2(0);
  }
  float keyX = float(Held(keysHeld_, {"D", "RightArrow"})) - float(Held(keysHeld_, {"A", "LeftArrow"}));
  float keyY = float(Held(keysHeld_, {"W", "UpArrow"})) - float(Held(keysHeld_, {"S", "DownArrow"}));
  bool stick = static_cast<bool>(joystickRing_);
  const vec2 pad = platform::PadStick(padMove_);
  const vec2 move = stick ? joystickValue_ : pad != vec2(0) ? pad : vec2(keyX, keyY);
  in.SetAxis("Horizontal", move.x);
  in.SetAxis("Vertical", move.y);
  const vec2 look = platform::PadStick(padLook_);
  in.SetAxis("LookHorizontal", look.x);
  in.SetAxis("LookVertical", look.y);

  // Every pixel a pointer travels is in some frame's Moved: a pointer begins
  // where it went down (what it travelled since is the next frame's move),
  // and one let go after moving shows that move first and ends a frame
  // later. A drag therefore turns the view by its whole length however its
  // press, moves and release fall into frames.
  std::vector<platform::Touch> touches;
  for (auto& p : pointers_) {
    platform::Touch t;
    t.fingerId = p.touchId;
    if (p.began) {
      t.phase = platform::TouchPhase::Began;
      t.position = p.reported;
    } else {
      t.position = p.position;
      t.deltaPosition = p.position - p.reported;
      const bool moved = t.deltaPosition != vec2(0);
      p.endShown = p.ended && (p.canceled || !moved);
      if (p.endShown) t.phase = p.canceled ? platform::TouchPhase::Canceled : platform::TouchPhase::Ended;
      else t.phase = moved ? platform::TouchPhase::Moved : platform::TouchPhase::Stationary;
      p.reported = p.position;
    }
    touches.push_back(t);
  }
  std::erase_if(pointers_, [](const Pointer& p) { return p.endShown; });
  for (auto& p : pointers_) p.began = false;
  in.SetTouches(std::move(touches));
}

void InputFeeder::ReleaseAll() {
  platform::Input& in = world_.input();
  for (const std::string& k : std::set<std::string>(keysHeld_)) {
    in.SetKey(k, false);
    for (const auto& kb : kKeyButtons)
      if (k == kb.key) in.SetButton(kb.button, false);
  }
  in.SetButton("Use", false);  // the locked mouse's press
  ReleasePads();
  keysHeld_.clear();
  for (int b = 0; b < 3; ++b) {
    if (in.GetMouseButton(b)) in.SetKey("Mouse" + std::to_string(b), false);
    in.SetMouseButton(b, false);
  }
  // Released off screen, so pointer-up handlers hear of it but no button fires.
  const vec2 nowhere(-1e6f, -1e6f);
  for (auto& p : pointers_)
    if (!p.ended) {
      p.ended = p.canceled = true;
      if (!p.joystick) world_.ui().PointerUp(p.uiId, nowhere);
    }
  ReleaseJoystick();
}

}  // namespace desktop
