#include "platform/services/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/services/application.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// The nearest canvas wins, starting with the object itself.
const Canvas* CanvasOf(const Entity& o) {
  for (const Transform* t = &o.transform(); t; t = t->Parent())
    if (auto c = t->entity().GetComponent<Canvas>()) return c.get();
  return nullptr;
}
}  // namespace

float Ui::Scale(const Canvas& canvas) const {
  // The screen's shorter side against the reference's shorter side: a portrait
  // phone shows the UI as large as the same phone held sideways, and a 21:9
  // window as large as a 16:9 one of the same height. The longer side's spare
  // room only pushes anchored widgets apart, so a layout fits every shape when
  // it fits a square of the reference's shorter side.
  float screen = float(std::min(world_.app().ScreenWidth(), world_.app().ScreenHeight()));
  float reference = std::min(canvas.referenceSize.x, canvas.referenceSize.y);
  return screen / std::max(1.f, reference);
}

Rect UiRect::ScreenRect() const {
  World& w = world();
  const Transform* parent = transform().Parent();
  Rect parentRect{{0, 0}, {float(w.app().ScreenWidth()), float(w.app().ScreenHeight())}};
  float scale = 1;
  if (const Canvas* canvas = CanvasOf(entity())) scale = w.ui().Scale(*canvas);
  Ref<UiRect> parentUi = parent ? parent->entity().GetComponent<UiRect>() : Ref<UiRect>();
  // Only the direct parent's rectangle counts. Without one the widget is laid out in the screen
  // less its safe insets, except when its anchors span everything: a full-screen background still
  // reaches the edges.
  if (parentUi) {
    parentRect = parentUi->ScreenRect();
  } else if (anchorMin != vec2(0, 0) || anchorMax != vec2(1, 1)) {
    const ScreenInsets& in = w.app().SafeInsets();
    parentRect.min += vec2(in.left, in.bottom);
    parentRect.max -= vec2(in.right, in.top);
  }
  vec2 span = parentRect.Size();
  vec2 aMin = parentRect.min + anchorMin * span;
  vec2 aMax = parentRect.min + anchorMax * span;
  // Anchors follow the parent's size, while sizeDelta and anchoredPosition are in reference units.
  // In a parent 1000 wide from 0, with anchors and pivot at 0.5, scale 2, sizeDelta 200 and
  // anchoredPosition 10, the width is 400 and the widget runs from 320 to 720.
  vec2 size = (aMax - aMin) + sizeDelta * scale;
  vec2 anchorPoint = aMin + (aMax - aMin) * pivot;
  vec2 origin = anchorPoint + anchoredPosition * scale - size * pivot;
  return Rect{origin, origin + size};
}

void Button::Click() {
  if (!interactable || !entity().ActiveInHierarchy()) return;
  Application::PressScope press(world().app());
  onClick.Fire(world());
}

void Slider::SetValue(float v) {
  // The bounds are sorted first because std::clamp needs them in order, and a slider may run from
  // high to low.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  // Stored before the event fires, so listeners read the new value.
  value_ = v;
  onValueChanged.Fire(world());
}

Entity* Ui::Pick(vec2 position) const {
  // Topmost: later canvases (sort order) and later siblings draw on top.
  Entity* best = nullptr;
  int bestOrder = -1 << 30;
  long bestIndex = -1;
  long index = 0;
  for (const auto& o : world_.Objects()) {
    ++index;
    if (!o->ActiveInHierarchy()) continue;
    auto rect = o->GetComponent<UiRect>();
    if (!rect) continue;
    auto image = o->GetComponent<Image>();
    // A button takes the press even when it is not interactable, so it still covers what lies
    // beneath it.
    bool takes = (image && image->Enabled() && image->raycastTarget) || o->GetComponent<Button>() ||
                 o->GetComponent<Slider>();
    for (const auto& c : o->Components())
      if (c->Enabled() && (dynamic_cast<PointerDownHandler*>(c.get()) || dynamic_cast<PointerUpHandler*>(c.get())))
        takes = true;
    if (!takes || !rect->ScreenRect().Contains(position)) continue;
    const Canvas* canvas = CanvasOf(*o);
    int order = canvas ? canvas->sortOrder : 0;
    // On equal sort order the object later in the world's list wins.
    if (order > bestOrder || (order == bestOrder && index > bestIndex)) {
      best = o.get();
      bestOrder = order;
      bestIndex = index;
    }
  }
  return best;
}

bool Ui::Reaches(const Entity& widget, vec2 position) const {
  const Entity* top = Pick(position);
  if (!top) return true;  // nothing over it takes presses (the widget itself may not either)
  // A hit on a child, such as an image on a button, counts as reaching the widget.
  for (const Transform* t = &top->transform(); t; t = t->Parent())
    if (&t->entity() == &widget) return true;
  return false;
}

namespace {
// The widget that handles a press: the picked object or its nearest parent
// with a button, slider or pointer handler.
template <class F> void ForHandlers(Entity* o, F&& fn) {
  for (const auto& c : o->Components())
    if (c->IsActiveAndEnabled()) fn(*c);
}
}  // namespace

bool Ui::PointerDown(int pointerId, vec2 position) {
  PartTimer part(world_.frameClock, FramePart::Ui);
  Entity* hit = Pick(position);
  if (!hit) return false;
  presses_.push_back(Press{pointerId, hit->Self()});
  PointerEventData e{pointerId, position};
  ForHandlers(hit, [&](Component& c) {
    if (auto* h = dynamic_cast<PointerDownHandler*>(&c)) world_.Guard(c, "OnPointerDown", [&] { h->OnPointerDown(e); });
  });
  // A slider jumps to the pressed spot without waiting for the first move.
  PointerMove(pointerId, position);
  return true;
}

void Ui::PointerMove(int pointerId, vec2 position) {
  PartTimer part(world_.frameClock, FramePart::Ui);
  Application::PressScope press(world_.app());  // a slider dragged by the player
  for (const auto& p : presses_) {
    if (p.pointerId != pointerId || !p.object) continue;
    if (auto s = p.object->GetComponent<Slider>()) {
      auto rect = p.object->GetComponent<UiRect>();
      Rect r = rect->ScreenRect();
      float t = r.Size().x > 0 ? (position.x - r.min.x) / r.Size().x : 0;
      s->SetValue(s->minValue + Clamp01(t) * (s->maxValue - s->minValue));
    }
  }
}

void Ui::PointerUp(int pointerId, vec2 position) {
  PartTimer part(world_.frameClock, FramePart::Ui);
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == pointerId; });
  if (it == presses_.end()) return;
  // Copied out first, since erasing the press invalidates the iterator.
  Ref<Entity> pressed = it->object;
  presses_.erase(it);
  Entity* o = pressed.get();
  if (!o) return;
  PointerEventData e{pointerId, position};
  ForHandlers(o, [&](Component& c) {
    if (auto* h = dynamic_cast<PointerUpHandler*>(&c)) world_.Guard(c, "OnPointerUp", [&] { h->OnPointerUp(e); });
  });
  // A click needs the release to pick the very object that was pressed. The handlers have run by
  // now, so one that deactivates the object also prevents the click.
  if (o->ActiveInHierarchy() && Pick(position) == o)
    if (auto b = o->GetComponent<Button>()) b->Click();
}

}  // namespace platform
