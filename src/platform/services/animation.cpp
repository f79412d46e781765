/*
 * Turns controllers and clips given by name into numbered tables, then uses them each frame to
 * pose objects. SetContent builds the tables and raises the version; graphs and clip players keep
 * raw pointers into the content and look them up again when their version differs. In Update a
 * graph reads its parameters, takes a transition if one matches and samples its state's clip,
 * while a clip player just runs the clip that Play chose. Both end in Sample, which writes to the
 * transform, light and renderer.
 */
#include "platform/services/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/services/render.h"

namespace platform {

Animation::Animation(World& world) : world_(world) {}
Animation::~Animation() = default;

int AnimationGraphDef::StateIndex(const std::string& state) const {
  auto it = std::find(states.begin(), states.end(), state);
  return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

void Animation::SetContent(std::map<std::string, AnimationClip> clips, std::map<std::string, AnimationGraphDef> controllers) {
  clips_ = std::move(clips);
  controllers_ = std::move(controllers);
  // Pointers that components hold into the old content are dead from here on. The new number makes
  // Update replace them before it uses them.
  ++version_;
  for (auto& entry : controllers_) {
    auto& c = entry.second;  // a named variable: lambdas capture it
    c.states.clear();
    c.stateClip.clear();
    c.rules.clear();
    // Gives a state its number, adding it at first sight; a name seen again gets the same number.
    auto intern = [&c](const std::string& state) {
      int i = c.StateIndex(state);
      if (i >= 0) return i;
      c.states.push_back(state);
      return static_cast<int>(c.states.size()) - 1;
    };
    intern(c.defaultState);
    for (const auto& [state, clip] : c.stateClips) intern(state);
    // A state named only in a transition gets a number as well. Clips are therefore filled in
    // after this loop, when the list of states is complete and stateClip can run parallel to it.
    for (const auto& tr : c.transitions) {
      AnimationGraphDef::Rule rule;
      rule.from = tr.from.empty() || tr.from == "Any" ? -1 : intern(tr.from);
      rule.to = intern(tr.to);
      // The address is that of the key inside c.transitions, so it holds only while that list is
      // left unchanged.
      for (const auto& [parameter, value] : tr.when) rule.when.emplace_back(&parameter, value);
      c.rules.push_back(std::move(rule));
    }
    for (const auto& state : c.states) {
      auto clip = c.stateClips.find(state);
      // A state with no clip, or one whose clip name is unknown, gets null: it passes time without
      // posing anything.
      c.stateClip.push_back(clip == c.stateClips.end() ? nullptr : FindClip(clip->second));
    }
  }
}

const AnimationClip* Animation::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

const AnimationGraphDef* Animation::FindController(const std::string& name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : &it->second;
}

float Animation::ClipLength(const std::string& name) const {
  const AnimationClip* c = FindClip(name);
  return c ? c->length : 0.f;
}

namespace {
// The keys on either side of t that carry the property `has`: the last at or
// before t and the first after it (the nearest one stands for both outside
// the keyed span). False when no key carries it.
bool Bracket(const AnimationClip& clip, float t, bool ClipKey::*has, const ClipKey*& before, const ClipKey*& after,
             float& f) {
  // Keys without the property are skipped, so each property has its own neighbours. With position
  // keys at 0 and 2 and a rotation key at 1, position at t = 0.5 lies between 0 and 2 with f =
  // 0.25. The loop relies on the keys being sorted by t.
  before = after = nullptr;
  for (const auto& k : clip.keys) {
    if (!(k.*has)) continue;
    if (k.t <= t) before = &k;
    else if (!after) after = &k;
  }
  if (!before && !after) return false;
  if (!before) before = after;
  if (!after) after = before;
  float span = after->t - before->t;
  // The span is 0 when one key stands for both sides; f is then 0 instead of 0 / 0.
  f = span > 0 ? Clamp01((t - before->t) / span) : 0;
  return true;
}

// Poses the object at time t of the clip (keys interpolated linearly).
void Sample(const AnimationClip& clip, float t, Transform& tr) {
  const ClipKey *before, *after;
  float f = 0;
  // A property that no key carries is left as it is on the object.
  if (Bracket(clip, t, &ClipKey::hasPosition, before, after, f))
    tr.SetLocalPosition(glm::mix(before->position, after->position, f));
  // Authored angles: 0 to 270 is a three-quarter swing, not a short turn back.
  if (Bracket(clip, t, &ClipKey::hasRotation, before, after, f))
    tr.SetLocalRotation(EulerToQuat(glm::mix(before->rotation, after->rotation, f)));
  if (Bracket(clip, t, &ClipKey::hasIntensity, before, after, f))
    if (auto light = tr.entity().GetComponent<Light>())
      light->intensity = glm::mix(before->intensity, after->intensity, f);
  if (Bracket(clip, t, &ClipKey::hasEmission, before, after, f))
    if (auto glow = tr.entity().GetComponent<MeshRenderer>())
      glow->emission = glm::mix(before->emission, after->emission, f);
}
}  // namespace

// Runs once, whether the engine or an early SetBool gets here first. Values already present win
// over the controller's defaults.
void AnimationGraph::OnCreate() {
  if (initialised_) return;
  initialised_ = true;
  if (const AnimationGraphDef* c = world().animation().FindController(controller)) {
    for (const auto& [k, v] : c->parameters)
      if (!params_.count(k)) params_[k] = v;
    state_ = c->defaultState;
    paramsSeen_ = static_cast<std::size_t>(-1);  // the pass finds the state's number again
  } else if (!controller.empty()) {
    world().log.Line("AnimationGraph on '" + entity().Path() + "' names unknown controller '" + controller + "'");
  }
}

void AnimationGraph::SetBool(const std::string& parameter, bool value) {
  OnCreate();  // parameters may be set before the first frame
  // A new name changes the size of the map, which tells Update to bind its pointers again. A new
  // value for a known name needs nothing, as Update reads it through the pointer.
  params_[parameter] = value;
}

bool AnimationGraph::GetBool(const std::string& parameter) const {
  auto it = params_.find(parameter);
  return it != params_.end() && it->second;
}

bool ClipPlayer::Play() { return Play(clip); }

// Starts from the beginning even if the same clip is already running. The name must be this
// player's own clip or in its list, and also exist in the content; otherwise whatever is playing
// goes on undisturbed.
bool ClipPlayer::Play(const std::string& name) {
  bool known = !name.empty() && (name == clip || std::find(clips.begin(), clips.end(), name) != clips.end());
  if (!known || !world().animation().FindClip(name)) {
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
      reportedMissing_.push_back(name);
      world().log.Line("Animation on '" + entity().Path() + "' has no clip '" + name + "'");
    }
    return false;
  }
  current_ = name;
  currentClip_ = world().animation().FindClip(name);
  clipVersion_ = world().animation().Version();
  time_ = 0;
  playing_ = true;
  return true;
}

void ClipPlayer::Stop() { playing_ = false; }

void ClipPlayer::OnEnable() {
  if (playAutomatically && !playing_) Play();
}

// Graphs go first and clip players second, so where both drive the same property of an object, the
// clip player's value stands.
void Animation::Update(float dt) {
  world_.ForEachComponent<AnimationGraph>([&](AnimationGraph& graph) {
    AnimationGraph* a = &graph;
    if (!a->Enabled()) return;
    if (a->defVersion_ != version_) {
      a->defVersion_ = version_;
      a->def_ = FindController(a->controller);
      // No map can have this size, so the block below is sure to run for the new controller.
      a->paramsSeen_ = static_cast<std::size_t>(-1);
    }
    const AnimationGraphDef* c = a->def_;
    if (!c) return;
    // Comparing sizes is enough because parameters are added but not removed.
    if (a->paramsSeen_ != a->params_.size()) {
      // A parameter came (or the controller did): point at the values again.
      a->paramsSeen_ = a->params_.size();
      // One flat list holds the conditions of all rules in order: a rule with two conditions
      // followed by one with a single condition use slots 0 and 1, then 2.
      a->ruleValues_.clear();
      for (const auto& rule : c->rules)
        for (const auto& [parameter, value] : rule.when) {
          auto it = a->params_.find(*parameter);
          a->ruleValues_.push_back(it == a->params_.end() ? nullptr : &it->second);
        }
      // Gives -1 when the new controller lacks the current state. Rules from a named state then
      // cannot match, but those from every state still can.
      a->stateIndex_ = c->StateIndex(a->state_);
    }
    // One transition a frame at most, like a simple state machine.
    const bool* const* value = a->ruleValues_.data();
    for (const auto& rule : c->rules) {
      const bool* const* values = value;
      // Step past this rule's slots before any `continue`, or the rules after it would read the
      // wrong values.
      value += rule.when.size();
      // A rule into the current state is skipped; otherwise one that holds from every state would
      // restart it each frame.
      if ((rule.from >= 0 && rule.from != a->stateIndex_) || rule.to == a->stateIndex_) continue;
      bool match = true;
      for (std::size_t i = 0; i < rule.when.size() && match; ++i)
        match = (values[i] && *values[i]) == rule.when[i].second;
      if (match) {
        a->stateIndex_ = rule.to;
        a->state_ = c->states[static_cast<std::size_t>(rule.to)];
        a->stateTime_ = 0;
        break;
      }
    }
    a->stateTime_ += dt * a->speed;
    if (a->stateIndex_ < 0) return;
    if (const AnimationClip* clip = c->stateClip[static_cast<std::size_t>(a->stateIndex_)]) {
      // A looping clip wraps (length 2 at time 5 gives 1), while another holds its last pose. The
      // length test keeps fmod from dividing by 0.
      float t = clip->loop && clip->length > 0 ? std::fmod(a->stateTime_, clip->length) : std::min(a->stateTime_, clip->length);
      Sample(*clip, t, a->transform());
    }
  });
  world_.ForEachComponent<ClipPlayer>([&](ClipPlayer& player) {
    ClipPlayer* l = &player;
    if (!l->playing_) return;
    // When content is replaced during play, the clip of the same name carries on from the current
    // time; if there is none, the player stops below.
    if (l->clipVersion_ != version_) {
      l->clipVersion_ = version_;
      l->currentClip_ = FindClip(l->current_);
    }
    const AnimationClip* clip = l->currentClip_;
    if (!clip) {
      l->playing_ = false;
      return;
    }
    l->time_ += dt;
    if (l->time_ >= clip->length && !clip->loop) {
      // Sample at the exact end, so that a long frame still leaves the final pose: from 0.9 with
      // dt 0.3 and length 1, it uses 1, not 1.2.
      Sample(*clip, clip->length, l->transform());
      l->playing_ = false;
      return;
    }
    Sample(*clip, clip->loop && clip->length > 0 ? std::fmod(l->time_, clip->length) : l->time_, l->transform());
  });
}

}  // namespace platform
