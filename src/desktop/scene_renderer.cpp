#include "desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <set>

#include "desktop/light_culling.h"
#include "desktop/procedural_textures.h"
#include "desktop/projection.h"
#include "movement/comfort.h"
#include "platform/content/prefs.h"
#include "platform/content/meshes.h"
#include "platform/services/render.h"
#include "platform/core/world.h"

namespace desktop {

namespace {
constexpr float kSpotSoftEdge = 0.4f;  // share of a spot's half angle over which it fades out
}  // namespace

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  LocalBox bounds;
  bool flat = false;  // one normal per triangle
  ~GpuMesh() {
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
  }
};

namespace {

// The planar mapping, shared by both stages: textures follow the dominant
// object axis of the surface, so scaled boxes show no stretching.
const char* kPlanarMapping = R"(
vec2 PlanarUv(vec3 surface, vec3 normal) {
  vec3 n = abs(normal);
  return n.x > n.y && n.x > n.z ? surface.zy : (n.y > n.z ? surface.xz : surface.xy);
}
)";

// FLAT_FACES: a mesh whose every triangle has one normal (boxes, planes).
// Its mapping coordinates are linear over each face and its normal constant,
// so both are worked out per vertex, exactly, instead of per pixel.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uObjectScale;
out vec3 vWorld;
out vec3 vNormal;
#if FLAT_FACES
uniform vec2 uTiling;
out vec2 vUv;
#else
out vec3 vSurface;      // object-space position in metres (scale applied)
out vec3 vSurfaceNormal;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
#if FLAT_FACES
  vNormal = normalize(uNormalMatrix * aNormal);
  vUv = PlanarUv(aPosition * uObjectScale, aNormal) * uTiling;
#else
  vNormal = uNormalMatrix * aNormal;
  vSurface = aPosition * uObjectScale;
  vSurfaceNormal = aNormal;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Compiled once per number of lights (LIGHT_COUNT, of which the first
// SPOT_COUNT are spot lights), with or without the highlights (SPECULAR) and
// for flat or curved meshes: a loop of known length unrolls, the cone is
// worked out only for the lights that have one, and software GL pays for
// every instruction of every pixel.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
#if FLAT_FACES
in vec2 vUv;
#else
in vec3 vSurface;
in vec3 vSurfaceNormal;
uniform vec2 uTiling;
#endif
out vec4 fragColor;
uniform vec4 uColor;
uniform float uEmission;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
#if LIGHT_COUNT > 0
// Every kind of light goes through one formula: a directional light sits far
// away along its axis with a reach beyond it; spot lights, which come first,
// also fade over the rim of their cone.
uniform vec4 uLightPosition[LIGHT_COUNT];  // xyz, w = 1 / range
uniform vec4 uLightColor[LIGHT_COUNT];     // rgb * intensity, w = cosine where the cone is full
uniform vec4 uLightAxis[LIGHT_COUNT];      // forward axis, w = cosine where the cone ends
#endif

vec3 Albedo() {
  vec3 base = uColor.rgb;
  if (!uTextured) return base;
#if FLAT_FACES
  vec2 uv = vUv;
#else
  vec2 uv = PlanarUv(vSurface, vSurfaceNormal) * uTiling;
#endif
  return base * texture(uTexture, uv).rgb;
}

void main() {
  vec3 albedo = Albedo();
#if FLAT_FACES
  vec3 n = vNormal;
#else
  vec3 n = normalize(vNormal);
#endif
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  vec3 shine = vec3(0.0);
#if SPECULAR
  vec3 toEye = normalize(uEye - vWorld);
#endif
#if LIGHT_COUNT > 0
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 d = uLightPosition[i].xyz - vWorld;
    float d2 = max(dot(d, d), 1e-8);
    vec3 l = d * inversesqrt(d2);
    float invRange = uLightPosition[i].w;
    float window = clamp(1.0 - d2 * invRange * invRange, 0.0, 1.0);
    float reach = window * window;
    if (i < SPOT_COUNT) reach *= smoothstep(uLightAxis[i].w, uLightColor[i].w, dot(-l, uLightAxis[i].xyz));
    float diffuse = max(dot(n, l), 0.0);
    light += uLightColor[i].rgb * (diffuse * reach);
#if SPECULAR
    vec3 h = normalize(l + toEye);
    float s = max(dot(n, h), 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;  // ^32 without pow
    shine += uLightColor[i].rgb * s * 0.12 * reach;
#endif
  }
#endif
  vec3 color = albedo * light + shine + albedo * uEmission;
  float dist = length(uEye - vWorld);
  float f = uFogDensity * dist;
  float fog = exp(-f * f);
  fragColor = vec4(mix(uFogColor, color, fog), uColor.a);
}
)";

// True when each triangle's three corners share one normal.
bool FlatFaces(const platform::MeshData& data) {
  if (data.normals.size() != data.positions.size()) return false;
  for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
    const platform::vec3& n = data.normals[data.indices[i]];
    if (data.normals[data.indices[i + 1]] != n || data.normals[data.indices[i + 2]] != n) return false;
  }
  return true;
}

std::unique_ptr<GpuMesh> Upload(const platform::MeshData& data) {
  // Interleaved position + normal; the surface mapping needs no mesh UVs.
  std::vector<float> vertices;
  vertices.reserve(data.positions.size() * 6);
  for (size_t i = 0; i < data.positions.size(); ++i) {
    const platform::vec3& p = data.positions[i];
    platform::vec3 n = i < data.normals.size() ? data.normals[i] : platform::vec3(0, 1, 0);
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  auto mesh = std::make_unique<GpuMesh>();
  glGenVertexArrays(1, &mesh->vao);
  glBindVertexArray(mesh->vao);
  glGenBuffers(1, &mesh->vbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh->ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(unsigned)), data.indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  mesh->count = GLsizei(data.indices.size());
  mesh->bounds = BoundsOf(data.positions);
  mesh->flat = FlatFaces(data);
  return mesh;
}

// Inverts the camera's placement by undoing its position, then its rotation; the conjugate of a
// unit quaternion is its inverse. Scale on the camera's transform is left out.
glm::mat4 ViewMatrix(const platform::Transform& t) {
  // Camera space of the left-handed world looks down +Z; GL's looks down -Z.
  glm::mat4 view = glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1), -t.Position());
  // A point 5 units ahead of the camera has z = 5 before this flip and -5 after it, where GL's
  // projection expects it.
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * view;
}

// One mesh to draw in the current frame. The pointers are borrowed from the world and from the
// mesh cache, so an item must not outlive the Draw call that made it.
struct DrawItem {
  const platform::MeshRenderer* renderer;
  GpuMesh* mesh;
  glm::mat4 model;
  WorldBounds bounds;
  float distance;
};

}  // namespace

SceneRenderer::SceneRenderer() = default;

GlProgram& SceneRenderer::Program(int lightCount, int spotCount, bool flat) {
  const int key = ((lightCount * (kMaxShaderLights + 1) + spotCount) * 2 + (flat ? 1 : 0)) * 2 + (quality_.specular ? 1 : 0);
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second;
  const std::string defines = "#version 330 core\n#define LIGHT_COUNT " + std::to_string(lightCount) +
                              "\n#define SPOT_COUNT " + std::to_string(spotCount) + "\n#define SPECULAR " +
                              (quality_.specular ? "1" : "0") + "\n#define FLAT_FACES " + (flat ? "1" : "0") + "\n" +
                              kPlanarMapping;
  const std::string label = "lit" + std::to_string(lightCount) + "s" + std::to_string(spotCount) + (flat ? "f" : "");
  return programs_.emplace(key, GlProgram(defines + kVertex, defines + kFragment, label)).first->second;
}

// Textures are bare GL ids and need deleting by hand; meshes free themselves through GpuMesh.
SceneRenderer::~SceneRenderer() {
  for (auto& [name, tex] : textures_) glDeleteTextures(1, &tex);
}

// Empties the cache and returns how many entries it held, names without a picture included: those
// are stored as 0, which glDeleteTextures ignores. The next Draw paints again what it needs.
int SceneRenderer::DropTextures() {
  int n = int(textures_.size());
  for (auto& [name, tex] : textures_) glDeleteTextures(1, &tex);
  textures_.clear();
  return n;
}

// Takes effect from the next Draw. A changed light limit discards nothing, because programs are
// kept by the number of lights actually used.
void SceneRenderer::SetQuality(const QualitySettings& q) {
  // Size, mipmaps and filtering are fixed into each texture at upload, so a change in one of them
  // means painting again.
  if (q.textureSize != quality_.textureSize || q.mipmaps != quality_.mipmaps || q.anisotropy != quality_.anisotropy)
    DropTextures();
  // The program key already separates the two settings; clearing frees the variants that the new
  // one will not pick.
  if (q.specular != quality_.specular) programs_.clear();
  quality_ = q;
}

// Returns the cached mesh, uploading it on first use; null for an unknown name or a mesh without
// indices. The cache keeps ownership.
GpuMesh* SceneRenderer::Mesh(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second.get();
  const platform::MeshData* data = platform::BuiltinMesh(name);
  // The slot is created before the data is checked, so a name without a mesh stays as null and is
  // not looked up again.
  auto& slot = meshes_[name];
  if (data && !data->indices.empty()) slot = Upload(*data);
  return slot.get();
}

void SceneRenderer::PrepareTextures(const std::vector<platform::MeshRenderer*>& renderers) {
  // Textures a scene needs are painted side by side on first sight, so the
  // first frame does not wait for them one after another.
  std::set<std::string> missing;
  // The set keeps each name once, however many renderers share it. Disabled renderers count too,
  // so their textures are ready before they are switched on.
  for (const platform::MeshRenderer* r : renderers)
    if (!r->texture.empty() && !textures_.count(r->texture)) missing.insert(r->texture);
  if (missing.empty()) return;
  std::vector<std::pair<std::string, std::future<platform::Picture>>> jobs;
  for (const std::string& name : missing)
    jobs.emplace_back(name, std::async(std::launch::async, MakeProceduralTexture, name, quality_.textureSize));
  // Only the painting runs on other threads. The upload stays on this one, which holds the GL
  // context, and waits for each picture in turn.
  for (auto& [name, job] : jobs) UploadTexture(name, job.get());
}

// Returns the GL id for a texture name, or 0 when no picture exists for it. After PrepareTextures
// this is normally just a lookup.
unsigned SceneRenderer::Texture(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  return UploadTexture(name, MakeProceduralTexture(name, quality_.textureSize));
}

// Stores the result under the name and returns it. An empty picture is stored as 0, so a bad name
// is not painted again each frame and its mesh is drawn in plain colour.
unsigned SceneRenderer::UploadTexture(const std::string& name, const platform::Picture& image) {
  GLuint tex = 0;
  if (!image.Empty()) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (quality_.mipmaps) {
      glGenerateMipmap(GL_TEXTURE_2D);
      // Trilinear only where anisotropy is asked for: software GL pays per texel.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      quality_.anisotropy > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    } else {
      // GL's default minifying filter reads mipmaps, and a texture without them would count as
      // incomplete, so the filter has to be set here as well.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    if (quality_.anisotropy > 1 && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, quality_.anisotropy);
  }
  textures_[name] = tex;
  return tex;
}

void SceneRenderer::Draw(platform::World& world, int width, int height) {
  stats_ = {};
  platform::Camera* camera = platform::MainCamera(world);
  platform::Color bg = camera ? camera->background : platform::Color::Black();
  glViewport(0, 0, width, height);
  glClearColor(bg.r, bg.g, bg.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;
  stats_.camera = true;

  const platform::Transform& eye = camera->transform();
  glm::vec3 eyePos = eye.Position();
  float aspect = float(width) / float(std::max(1, height));
  // The player's field-of-view setting scales the camera's own, so a zoom
  // the game makes keeps its ratio.
  const float fieldOfView = game::ReadComfort(world.prefs()).ScaledFieldOfView(camera->fieldOfView);
  glm::mat4 projection = glm::perspective(glm::radians(VerticalFieldOfView(fieldOfView, aspect)), aspect,
                                          std::max(1e-3f, camera->nearClip), std::max(camera->nearClip + 1e-3f, camera->farClip));
  glm::mat4 viewProjection = projection * ViewMatrix(eye);

  // Lights: directional ones first, then the nearest (by distance minus
  // reach). Each draw takes the first of them that reach its mesh, up to the
  // quality's limit.
  struct LightItem {
    SceneLight shape;
    glm::vec4 position, color, axis;  // as the shader takes them
    float score;
  };
  std::vector<LightItem> lights;
  for (platform::Light* l : world.FindComponents<platform::Light>()) {
    if (!l->Enabled() || l->intensity <= 0) continue;
    LightKind kind = l->kind == "spot" ? LightKind::Spot : l->kind == "directional" ? LightKind::Directional : LightKind::Point;
    glm::vec3 position = l->transform().Position();
    SceneLight shape{kind, position, std::max(0.01f, l->range), glm::normalize(l->transform().Forward()),
                     std::cos(glm::radians(std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f))};
    float score = kind == LightKind::Directional ? -1e9f : glm::distance(position, eyePos) - l->range;
    // The cone ends at `outer` and is full from `inner` on; the others get a
    // cone that covers every direction.
    float outer = kind == LightKind::Spot ? shape.cosHalfCone : -2.f;
    // A torch's beam has no hard rim: it fades over the outer 40% of its
    // half angle (measured in angle, not cosine, so narrow beams soften too).
    const float halfCone = glm::radians(std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f);
    float inner = kind == LightKind::Spot ? std::cos(halfCone * (1.f - kSpotSoftEdge)) : -1.5f;
    glm::vec4 at = kind == LightKind::Directional ? glm::vec4(eyePos - shape.axis * 1e5f, 1e-9f)
                                                  : glm::vec4(position, 1.f / shape.range);
    glm::vec4 color(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, inner);
    lights.push_back({shape, at, color, glm::vec4(shape.axis, outer), score});
  }
  std::stable_sort(lights.begin(), lights.end(), [](const LightItem& a, const LightItem& b) { return a.score < b.score; });
  const int maxLights = std::min(quality_.maxLights, kMaxShaderLights);
  stats_.lights = std::min<int>(int(lights.size()), maxLights);

  // The frame's own uniforms go to each program the first time it is used.
  const platform::Environment& env = world.environment;
  std::set<const GlProgram*> prepared;
  auto use = [&](int lightCount, int spotCount, bool flat) -> GlProgram& {
    GlProgram& p = Program(lightCount, spotCount, flat);
    p.Use();
    if (prepared.insert(&p).second) {
      glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
      glUniform3fv(p.Uniform("uEye"), 1, &eyePos.x);
      glUniform3f(p.Uniform("uAmbient"), env.ambient.r, env.ambient.g, env.ambient.b);
      glUniform3f(p.Uniform("uFogColor"), env.fogColor.r, env.fogColor.g, env.fogColor.b);
      glUniform1f(p.Uniform("uFogDensity"), std::max(0.f, env.fogDensity));
      glUniform1i(p.Uniform("uTexture"), 0);
    }
    return p;
  };

  std::vector<platform::MeshRenderer*> renderers = world.FindComponents<platform::MeshRenderer>();
  PrepareTextures(renderers);
  std::vector<DrawItem> opaque, blended;
  for (platform::MeshRenderer* r : renderers) {
    if (!r->Enabled() || r->color.a <= 0) continue;
    const platform::Transform& t = r->transform();
    GpuMesh* mesh = Mesh(r->mesh);
    if (!mesh) continue;
    glm::mat4 model = t.LocalToWorld();
    WorldBounds bounds = Place(mesh->bounds, model);
    if (!InView(viewProjection, bounds.sphere)) {
      ++stats_.culled;
      continue;
    }
    DrawItem item{r, mesh, model, bounds, glm::distance(t.Position(), eyePos)};
    (r->color.a < 1 ? blended : opaque).push_back(item);
  }
  // Opaque near to far, so the depth test rejects hidden surfaces before they
  // are shaded; blended far to near, so they layer correctly.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Front faces: the built-in meshes wind clockwise in right-handed terms
  // (counter-clockwise in the left-handed world); the view's z flip makes
  // them counter-clockwise on screen.
  glFrontFace(GL_CCW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  glm::vec4 positions[kMaxShaderLights], colors[kMaxShaderLights], axes[kMaxShaderLights];
  // Picks the lights that reach the mesh, spot lights first, and the program
  // for their numbers and the mesh's shape.
  const LightItem* reaching[kMaxShaderLights];
  auto useLights = [&](const WorldBounds& bounds, bool flat) -> GlProgram& {
    int n = 0;
    for (const LightItem& l : lights) {
      if (n == maxLights) break;
      if (LightReaches(l.shape, bounds)) reaching[n++] = &l;
    }
    int spots = 0;
    for (int i = 0; i < n; ++i) spots += reaching[i]->shape.kind == LightKind::Spot ? 1 : 0;
    for (int i = 0, spot = 0, other = spots; i < n; ++i) {
      const int at = reaching[i]->shape.kind == LightKind::Spot ? spot++ : other++;
      positions[at] = reaching[i]->position;
      colors[at] = reaching[i]->color;
      axes[at] = reaching[i]->axis;
    }
    GlProgram& p = use(n, spots, flat);
    if (n > 0) {
      glUniform4fv(p.Uniform("uLightPosition"), n, &positions[0].x);
      glUniform4fv(p.Uniform("uLightColor"), n, &colors[0].x);
      glUniform4fv(p.Uniform("uLightAxis"), n, &axes[0].x);
    }
    stats_.lightsPerDraw += n;
    return p;
  };

  auto drawItems = [&](const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
      const platform::MeshRenderer& r = *item.renderer;
      GpuMesh* mesh = item.mesh;
      GlProgram& program = useLights(item.bounds, mesh->flat);
      glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glm::vec3 scale = r.transform().LossyScale();
      glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, &item.model[0][0]);
      glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
      glUniform3fv(program.Uniform("uObjectScale"), 1, &scale.x);
      glUniform4f(program.Uniform("uColor"), r.color.r, r.color.g, r.color.b, r.color.a);
      glUniform1f(program.Uniform("uEmission"), std::clamp(r.emission, 0.f, 1.f));
      GLuint tex = r.texture.empty() ? 0 : Texture(r.texture);
      glUniform1i(program.Uniform("uTextured"), tex != 0);
      glUniform2f(program.Uniform("uTiling"), r.tiling.x, r.tiling.y);
      glBindTexture(GL_TEXTURE_2D, tex);
      glBindVertexArray(mesh->vao);
      glDrawElements(GL_TRIANGLES, mesh->count, GL_UNSIGNED_INT, nullptr);
      ++stats_.drawn;
    }
  };
  drawItems(opaque);
  if (!blended.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawItems(blended);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace desktop
