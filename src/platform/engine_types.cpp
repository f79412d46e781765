// Field tables of the engine's own components, for scene files, scenarios,
// the inspector and `--describe`.
#include <span>
#include <string_view>

#include "platform/content/files.h"
#include "platform/content/meshes.h"
#include "platform/core/text.h"
#include "platform/core/world.h"
#include "platform/core/world_limits.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "platform/core/event.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "platform/core/registry.h"
#include "platform/services/render.h"
#include "platform/services/image_effect.h"
#include "platform/services/ui.h"

namespace platform {

namespace {

// Sizes that must be more than nothing, and at most the world's limit.
constexpr double kTiny = 1e-4;

// A name that must be one of `known`: empty, or the fault naming the choices.
std::string OneOf(const char* field, const std::string& name, std::span<const std::string_view> known) {
  // The match is exact and case-sensitive, and an empty string back means the name is good. An
  // empty name gets no exemption, so a caller whose field may stay empty has to test for that
  // before calling.
  for (std::string_view k : known)
    if (name == k) return {};
  // Only a failed lookup pays for building the list. With field kind, name 'lamp' and the three
  // light kinds, the result reads: kind: unknown 'lamp' (one of "point", "spot", "directional").
  std::string all;
  // The list is still empty on the first pass only, so the separator goes between names and never
  // in front. The std::string around the conditional is required: without it the expression would
  // add two character pointers, which does not compile.
  for (std::string_view k : known) all += std::string(all.empty() ? "" : ", ") + "\"" + std::string(k) + "\"";
  return std::string(field) + ": unknown '" + name + "' (one of " + all + ")";
}

// Called for the Collider entry alone. The shapes below give Collider as their second template
// argument and do not list these two fields again, so a field shared by every shape belongs here.
template <class T> void DescribeCollider(TypeBuilder<T>& t) {
  t.Field("isTrigger", &T::isTrigger, "Reports overlaps instead of blocking.");
  t.Field("center", &T::center, "Offset of the shape from the object, in its local space.");
}

}  // namespace

// Defined outside core because it names components from physics, navigation and services, which
// core may not include. Each quoted key is separate from the C++ member it binds: members can be
// renamed freely, but changing a key breaks the scene files and scenarios that use it.
TypeRegistry::TypeRegistry() {
  // A null description: Transform is registered by name and type, with no field table given here.
  RegisterWith<Transform>("Transform", nullptr);
  RegisterWith<Collider>("Collider", [](TypeBuilder<Collider>& t) { DescribeCollider(t); });
  RegisterWith<BoxCollider, Collider>("BoxCollider", [](TypeBuilder<BoxCollider>& t) {
    // The bounds are 0.0001 and 100000, so an edge of 0 lies outside them. They apply before
    // scale: the largest size under one object's largest scale gives 1e5 * 1e4 = 1e9, still far
    // below the 1e13 at which the physics library breaks.
    t.Field("size", &BoxCollider::size, "Edge lengths of the box, before the object's scale.").Range(kTiny, kMaxExtent);
  });
  RegisterWith<SphereCollider, Collider>("SphereCollider", [](TypeBuilder<SphereCollider>& t) {
    t.Field("radius", &SphereCollider::radius, "Radius before the object's scale.").Range(kTiny, kMaxExtent);
  });
  RegisterWith<CapsuleCollider, Collider>("CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius, "Radius of the capsule.").Range(kTiny, kMaxExtent);
    // The caps count towards the height, so a radius of 0.5 and a height of 2 leave a straight
    // part of 2 - 2 * 0.5 = 1.
    t.Field("height", &CapsuleCollider::height, "Total height, caps included.").Range(kTiny, kMaxExtent);
    t.Field("direction", &CapsuleCollider::direction, "Axis of the capsule: 0 X, 1 Y, 2 Z.").Range(0, 2);
  });
  RegisterWith<MeshCollider, Collider>("MeshCollider", [](TypeBuilder<MeshCollider>& t) {
    t.Field("mesh", &MeshCollider::mesh, "Built-in mesh whose triangles make the static collider.");
    // A range cannot express a lookup, so this rule receives the whole component and appends a
    // message when it fails. The message starts with the field's key so the reader knows which
    // entry to correct. An empty mesh name goes through the same lookup as any other.
    t.Check([](const MeshCollider& m, std::vector<std::string>& faults) {
      if (!BuiltinMesh(m.mesh)) faults.push_back("mesh: no built-in mesh '" + m.mesh + "'");
    });
  });
  // Derives from Collider, not CapsuleCollider, which is why it binds a radius and height of its
  // own and has no direction.
  RegisterWith<CharacterCapsule, Collider>("CharacterCapsule", [](TypeBuilder<CharacterCapsule>& t) {
    t.Field("radius", &CharacterCapsule::radius, "Capsule radius.").Range(kTiny, kMaxExtent);
    t.Field("height", &CharacterCapsule::height, "Capsule height, caps included.").Range(kTiny, kMaxExtent);
    t.Field("stepOffset", &CharacterCapsule::stepOffset, "Tallest ledge the capsule climbs without jumping.");
    t.Field("slopeLimit", &CharacterCapsule::slopeLimit, "Steepest walkable slope, degrees.");
    t.Field("skinWidth", &CharacterCapsule::skinWidth, "Gap kept to other colliders.");
  });
  RegisterWith<RigidBody>("RigidBody", [](TypeBuilder<RigidBody>& t) {
    // The lower bound keeps zero out, since a simulated body's acceleration is force divided by
    // mass.
    t.Field("mass", &RigidBody::mass, "Mass in kilograms.").Range(kTiny, 1e6);
    t.Field("isKinematic", &RigidBody::isKinematic, "Moved by scripts only, not by the simulation.");
    t.Field("useGravity", &RigidBody::useGravity, "Falls under gravity.");
    // Unlike mass, damping may be exactly 0, which means none.
    t.Field("drag", &RigidBody::drag, "Linear damping.").Range(0, 1e4);
    t.Field("angularDrag", &RigidBody::angularDrag, "Angular damping.").Range(0, 1e4);
  });
  RegisterWith<NavAgent>("NavAgent", [](TypeBuilder<NavAgent>& t) {
    t.Field("speed", &NavAgent::speed, "Top speed along the path, units per second.");
    t.Field("acceleration", &NavAgent::acceleration, "Units per second squared.");
    t.Field("angularSpeed", &NavAgent::angularSpeed, "Turn rate, degrees per second.");
    t.Field("stoppingDistance", &NavAgent::stoppingDistance, "Arrives when this near the destination.");
    t.Field("baseOffset", &NavAgent::baseOffset, "Height of the object above the agent's point on the mesh.");
    t.Field("radius", &NavAgent::radius, "Agent radius for avoidance.");
    t.Field("height", &NavAgent::height, "Agent height.");
    t.Field("updateRotation", &NavAgent::updateRotation, "Turns the object to face where it walks.");
  });
  RegisterWith<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
    // Names marks the string as a reference to a sound asset, which sets it apart from plain
    // strings such as bus. The sprite field of Image is marked the same way with its own kind.
    t.Field("clip", &AudioSource::clip, "Sound under assets/sounds, without .wav.").Names(AssetKind::Sound);
    t.Field("volume", &AudioSource::volume, "Gain: 1 plays the clip as made, up to 4 (four times as loud).").Range(0, 4);
    t.Field("pitch", &AudioSource::pitch, "Playback rate; 2 plays an octave up in half the time.").Range(0, kMaxPitch);
    t.Field("loop", &AudioSource::loop, "Starts again at the end.");
    t.Field("playOnCreate", &AudioSource::playOnCreate, "Plays whenever the object is shown.");
    t.Field("spatialBlend", &AudioSource::spatialBlend, "0 flat, 1 positioned at the object.").Range(0, 1);
    t.Field("mute", &AudioSource::mute, "Silent but still playing.");
    t.Field("bus", &AudioSource::bus, "The mix it plays in: \"effects\", \"voice\", \"ambience\" or \"music\".");
    t.Field("ducks", &AudioSource::ducks, "A stinger: the ambience and music beds duck while it plays.");
    // Makes the function reachable by its quoted name, so that name must stay the same if the C++
    // function is renamed.
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
  });
  RegisterWith<ReverbZone>("ReverbZone", [](TypeBuilder<ReverbZone>& t) {
    t.Field("preset", &ReverbZone::preset, "\"room\", \"hall\", \"basement\" or \"outdoors\".");
    t.Field("size", &ReverbZone::size, "Edge lengths of the zone's box, centred on the object.");
    t.Field("blend", &ReverbZone::blend, "Width of the crossfade across its border, in metres.").Range(0, 10);
  });
  RegisterWith<AnimationGraph>("AnimationGraph", [](TypeBuilder<AnimationGraph>& t) {
    t.Field("controller", &AnimationGraph::controller, "State machine from the scene's animation block.");
    t.Field("speed", &AnimationGraph::speed, "Playback speed.");
    t.Check([](const AnimationGraph& a, std::vector<std::string>& faults) {
      // An empty controller is accepted. Any other name is looked up through the component's own
      // world, so the check needs a world whose animation service exists and whose controllers are
      // already loaded; run earlier, it would report good names as faults.
      if (!a.controller.empty() && !a.world().animation().FindController(a.controller))
        faults.push_back("controller: no controller '" + a.controller + "' in the scene's animation block or its libraries");
    });
  });
  RegisterWith<ClipPlayer>("ClipPlayer", [](TypeBuilder<ClipPlayer>& t) {
    t.Field("clip", &ClipPlayer::clip, "Default clip.");
    t.Field("clips", &ClipPlayer::clips, "Other clips it can play by name.");
    t.Field("playAutomatically", &ClipPlayer::playAutomatically, "Plays the default clip when shown.");
    t.Method("Stop", &ClipPlayer::Stop);
  });
  RegisterWith<Camera>("Camera", [](TypeBuilder<Camera>& t) {
    // A perspective view uses the tangent of half this angle, which is 0 at 0 degrees and has no
    // finite value at 180. At 179 the half angle is 89.5 and the tangent about 115.
    t.Field("fieldOfView", &Camera::fieldOfView, "Vertical field of view, degrees.").Range(1, 179);
    t.Field("nearClip", &Camera::nearClip, "Near plane distance.").Range(kTiny, kMaxExtent);
    t.Field("farClip", &Camera::farClip, "Far plane distance.").Range(kTiny, kMaxExtent);
    t.Field("isMain", &Camera::isMain, "The camera the window shows.");
    t.Field("background", &Camera::background, "Clear colour.");
    t.Check([](const Camera& c, std::vector<std::string>& faults) {
      // The two ranges alone would let through a near plane of 100 with a far plane of 1. Equal
      // planes fail as well, because a projection divides by their difference. Written as a
      // negated less-than, the test also catches NaN, for which every ordering comparison is
      // false.
      if (!(c.nearClip < c.farClip)) faults.push_back("nearClip " + ToText(c.nearClip) + " must be less than farClip " + ToText(c.farClip));
    });
  });
  RegisterWith<Light>("Light", [](TypeBuilder<Light>& t) {
    t.Field("kind", &Light::kind, "\"point\", \"spot\" or \"directional\".");
    t.Field("color", &Light::color, "Light colour.");
    t.Field("intensity", &Light::intensity, "Brightness multiplier.").Range(0, 1000);
    t.Field("range", &Light::range, "Reach of point and spot lights.").Range(0, kMaxExtent);
    // This is the full angle, so 60 lights 30 degrees to each side of the axis, and the limit
    // keeps the half angle under 90.
    t.Field("spotAngle", &Light::spotAngle, "Full cone angle of a spot light, degrees.").Range(0, 179);
    t.Check([](const Light& l, std::vector<std::string>& faults) {
      // A new kind has to be added here and in the field's help text above, which spells the names
      // out separately. "Spot" with a capital is refused, and so is an empty kind.
      static constexpr std::string_view kKinds[] = {"point", "spot", "directional"};
      if (std::string why = OneOf("kind", l.kind, kKinds); !why.empty()) faults.push_back(why);
    });
  });
  RegisterWith<MeshRenderer>("MeshRenderer", [](TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh, "\"box\", \"plane\", \"cylinder\", \"sphere\", \"capsule\" or \"quad\".");
    t.Field("color", &MeshRenderer::color, "Base colour.");
    t.Field("texture", &MeshRenderer::texture, "Procedural texture: wood, plaster, tiles, grass, concrete, metal, carpet.");
    t.Field("tiling", &MeshRenderer::tiling, "Texture repeats across the surface.");
    t.Field("emission", &MeshRenderer::emission, "Glow, 0 to 1.").Range(0, 1);
    t.Check([](const MeshRenderer& m, std::vector<std::string>& faults) {
      if (!BuiltinMesh(m.mesh)) faults.push_back("mesh: no built-in mesh '" + m.mesh + "'");
      // Having no texture is valid, but OneOf would refuse the empty name, so it is let through
      // first. The mesh above has no such exemption.
      if (!m.texture.empty())
        if (std::string why = OneOf("texture", m.texture, kProceduralTextures); !why.empty()) faults.push_back(why);
    });
  });
  RegisterWith<ImageEffect>("ImageEffect", [](TypeBuilder<ImageEffect>& t) {
    t.Field("shader", &ImageEffect::shader, "Full-screen shader by name.");
    t.Check([](const ImageEffect& e, std::vector<std::string>& faults) {
      // The name becomes part of a file path, so it is examined as a path before anything is
      // looked up on disk.
      const std::string why = PathProblem(e.shader);
      // The order of the two tests matters: a name with a path problem stops at the left side and
      // is never joined to the asset folder. A name such as blur is looked for as
      // shaders/blur.frag under assetDir. The bracketed reason appears only for path problems, not
      // for a missing file.
      if (!why.empty() || !AssetExists(e.world().Options().assetDir / "shaders" / (e.shader + ".frag")))
        faults.push_back("shader: no shader '" + e.shader + "' under assets/shaders" + (why.empty() ? "" : " (" + why + ")"));
    });
    t.Field("parameters", &ImageEffect::parameters, "Float parameters of the shader's material.");
  });
  RegisterWith<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) {
    t.Field("referenceSize", &Canvas::referenceSize, "Design size the canvas scales from.");
    t.Field("sortOrder", &Canvas::sortOrder, "Higher canvases draw and take pointers on top.");
  });
  RegisterWith<UiRect>("UiRect", [](TypeBuilder<UiRect>& t) {
    t.Field("anchorMin", &UiRect::anchorMin, "Lower-left anchor in the parent, 0..1.");
    t.Field("anchorMax", &UiRect::anchorMax, "Upper-right anchor in the parent, 0..1.");
    t.Field("pivot", &UiRect::pivot, "Point of the rectangle placed at the position, 0..1.");
    t.Field("anchoredPosition", &UiRect::anchoredPosition, "Offset from the anchors, canvas units.");
    // Added to what the anchors span: in a parent 800 wide, anchors at 0.25 and 0.75 span 400, and
    // a delta of 50 gives a width of 450. With both anchors at the same point the span is 0 and
    // the delta is the whole size.
    t.Field("sizeDelta", &UiRect::sizeDelta, "Size beyond the anchors' span, canvas units.");
  });
  RegisterWith<Image>("Image", [](TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite, "Sprite name under assets/sprites, or empty for a plain rectangle.").Names(AssetKind::Sprite);
    t.Field("color", &Image::color, "Tint.");
    t.Field("raycastTarget", &Image::raycastTarget, "Takes pointer presses.");
  });
  RegisterWith<Text>("Text", [](TypeBuilder<Text>& t) {
    t.Field("text", &Text::text, "What the label says.");
    t.Field("color", &Text::color, "Text colour.");
    t.Field("fontSize", &Text::fontSize, "Size in canvas units.").Range(1, 1000);
    t.Field("alignment", &Text::alignment, "\"left\", \"center\" or \"right\".");
  });
  RegisterWith<Button>("Button", [](TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick, "Methods called on a tap.");
    t.Field("interactable", &Button::interactable, "Takes taps.");
    t.Method("Click", &Button::Click);
  });
  RegisterWith<Slider>("Slider", [](TypeBuilder<Slider>& t) {
    t.Field("minValue", &Slider::minValue, "Lowest value.");
    t.Field("maxValue", &Slider::maxValue, "Highest value.");
    t.Field("wholeNumbers", &Slider::wholeNumbers, "Snaps to whole numbers.");
    // Binds the member itself under a key without the underscore. There is no Range because the
    // limits are this slider's own minValue and maxValue, which differ from one slider to the
    // next, while a Range here takes fixed numbers.
    t.Field("value", &Slider::value_, "Current value, kept within the limits.");
    t.Field("onValueChanged", &Slider::onValueChanged, "Methods called when the value changes.");
  });
}

}  // namespace platform
