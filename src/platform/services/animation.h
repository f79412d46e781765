#pragma once
// Animation: state machines with boolean parameters (AnimationGraph), and legacy
// clip players (ClipPlayer, "Animation" in scene files). Controllers and
// clips are content: the scene file's "animation" block names them.
//
//   "animation": {
//     "clips": {"DoorOpen": {"length": 1, "loop": false,
//                "keys": [{"t": 0, "rotation": [0,0,0]}, {"t": 1, "rotation": [0,-90,0]}]}},
//     "controllers": {"Door": {"parameters": {"isUnlocked": false}, "default": "Closed",
//        "states": {"Closed": {}, "Open": {"clip": "DoorOpen"}},
//        "transitions": [{"from": "Closed", "to": "Open", "when": {"isUnlocked": true}}]}}}
//
// Keys move the animated object's local position / rotation (Euler degrees)
// and may set the intensity of its Light ("intensity": 0.2) and the glow of
// its MeshRenderer ("emission": 0.1), so a bulb can flicker on a looping clip.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/value.h"

namespace platform {

class World;

struct ClipKey {
  float t = 0;
  bool hasPosition = false, hasRotation = false, hasIntensity = false, hasEmission = false;
  vec3 position{0}, rotation{0};
  float intensity = 0, emission = 0;
};

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<ClipKey> keys;  // sorted by t; none: the clip only takes time
};

struct AnimationGraphTransition {
  std::string from;  // "" or "Any": from every state
  std::string to;
  std::map<std::string, bool> when;  // every listed parameter must have this value
};

struct AnimationGraphDef {
  std::string name;
  std::map<std::string, bool> parameters;  // declared parameters with defaults
  std::string defaultState;
  std::map<std::string, std::string> stateClips;  // state -> clip ("" none)
  std::vector<AnimationGraphTransition> transitions;

  // Made by Animation::SetContent from the above: states by number and
  // each state's clip, so the frame's pass compares numbers, not names.
  std::vector<std::string> states;
  std::vector<const AnimationClip*> stateClip;  // per state, null for none
  struct Rule {
    int from = -1;  // -1: from every state
    int to = 0;
    std::vector<std::pair<const std::string*, bool>> when;  // names in `transitions`
  };
  std::vector<Rule> rules;  // one per transition, in order
  int StateIndex(const std::string& state) const;  // -1 when not a state
};

class AnimationGraph : public Component {
 public:
  std::string controller;  // name in the scene's animation block
  float speed = 1;

  void SetBool(const std::string& parameter, bool value);
  bool GetBool(const std::string& parameter) const;
  const std::map<std::string, bool>& Parameters() const { return params_; }
  const std::string& CurrentState() const { return state_; }
  float StateTime() const { return stateTime_; }

  void OnCreate() override;

 private:
  friend class Animation;
  std::map<std::string, bool> params_;
  std::string state_;
  float stateTime_ = 0;
  bool initialised_ = false;
  // The controller and the values its rules read, found again when the
  // content or the set of parameters changes. The controller is the one
  // named when the graph was created (or when a scene's animation content
  // came since); parameters live in a map, whose entries stay where they are.
  const AnimationGraphDef* def_ = nullptr;
  unsigned long long defVersion_ = 0;
  std::size_t paramsSeen_ = 0;
  int stateIndex_ = -1;
  std::vector<const bool*> ruleValues_;  // per condition of every rule, null: not set (false)
};

class ClipPlayer : public Component {
 public:
  std::string clip;                // default clip
  std::vector<std::string> clips;  // other clips it can play by name
  bool playAutomatically = false;

  bool Play();                          // the default clip
  bool Play(const std::string& name);   // false when it has no such clip
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
  const std::string& Current() const { return current_; }

  void OnEnable() override;

 private:
  friend class Animation;
  bool playing_ = false;
  std::string current_;
  // Clips already reported missing: a script that asks every frame is told once.
  std::vector<std::string> reportedMissing_;
  float time_ = 0;
  const AnimationClip* currentClip_ = nullptr;  // current_'s, as of clipVersion_
  unsigned long long clipVersion_ = 0;
};

class Animation {
 public:
  explicit Animation(World& world);
  ~Animation();
  // Replaces the content (scene load).
  void SetContent(std::map<std::string, AnimationClip> clips, std::map<std::string, AnimationGraphDef> controllers);
  const AnimationClip* FindClip(const std::string& name) const;
  const AnimationGraphDef* FindController(const std::string& name) const;
  float ClipLength(const std::string& name) const;
  // Changes with every SetContent: the key for what components keep of it.
  unsigned long long Version() const { return version_; }
  void Update(float dt);  // frame step 6

 private:
  World& world_;
  std::map<std::string, AnimationClip> clips_;
  std::map<std::string, AnimationGraphDef> controllers_;
  unsigned long long version_ = 1;  // bumped by SetContent
};

}  // namespace platform
