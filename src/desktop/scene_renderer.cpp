#include "desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <set>

#include "desktop/procedural_textures.h"
#include "platform/meshes.h"
#include "platform/render.h"
#include "platform/world.h"

namespace desktop {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  ~GpuMesh() {
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
  }
};

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uObjectScale;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vSurface;      // object-space position in metres (scale applied)
out vec3 vSurfaceNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vSurface = aPosition * uObjectScale;
  vSurfaceNormal = aNormal;
  gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(#version 330 core
#define MAX_LIGHTS 16
in vec3 vWorld;
in vec3 vNormal;
in vec3 vSurface;
in vec3 vSurfaceNormal;
out vec4 fragColor;
uniform vec4 uColor;
uniform float uEmission;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec2 uTiling;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform int uLightCount;
uniform vec4 uLightPosition[MAX_LIGHTS];  // xyz, w = range
uniform vec4 uLightColor[MAX_LIGHTS];     // rgb * intensity, w = 0 point, 1 spot, 2 directional
uniform vec4 uLightAxis[MAX_LIGHTS];      // forward axis, w = cos(half cone)

vec3 Albedo() {
  vec3 base = uColor.rgb;
  if (!uTextured) return base;
  // Planar mapping on the dominant object axis: no stretching on scaled boxes.
  vec3 n = abs(vSurfaceNormal);
  vec2 uv = n.x > n.y && n.x > n.z ? vSurface.zy : (n.y > n.z ? vSurface.xz : vSurface.xy);
  return base * texture(uTexture, uv * uTiling).rgb;
}

void main() {
  vec3 albedo = Albedo();
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
  vec3 shine = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l;
    float reach = 1.0;
    int kind = int(uLightColor[i].w + 0.5);
    if (kind == 2) {
      l = -uLightAxis[i].xyz;
    } else {
      vec3 d = uLightPosition[i].xyz - vWorld;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float q = dist / uLightPosition[i].w;
      float window = clamp(1.0 - q * q, 0.0, 1.0);
      reach = window * window;
      if (kind == 1) {
        float c = dot(-l, uLightAxis[i].xyz);
        float outer = uLightAxis[i].w;
        float inner = mix(outer, 1.0, 0.25);
        reach *= smoothstep(outer, inner, c);
      }
    }
    float diffuse = max(dot(n, l), 0.0);
    if (diffuse <= 0.0 || reach <= 0.0) continue;
    light += uLightColor[i].rgb * diffuse * reach;
    vec3 h = normalize(l + toEye);
    float s = max(dot(n, h), 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;  // ^32 without pow: cheaper on software GL
    shine += uLightColor[i].rgb * s * 0.12 * reach;
  }
  vec3 color = albedo * light + shine + albedo * uEmission;
  float dist = length(uEye - vWorld);
  float f = uFogDensity * dist;
  float fog = exp(-f * f);
  fragColor = vec4(mix(uFogColor, color, fog), uColor.a);
}
)";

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
  return mesh;
}

glm::mat4 ViewMatrix(const platform::Transform& t) {
  // Camera space of the left-handed world looks down +Z; GL's looks down -Z.
  glm::mat4 view = glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1), -t.Position());
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * view;
}

struct DrawItem {
  const platform::MeshRenderer* renderer;
  glm::mat4 model;
  float distance;
};

}  // namespace

SceneRenderer::SceneRenderer() : program_(kVertex, kFragment, "lit") {}

SceneRenderer::~SceneRenderer() {
  for (auto& [name, tex] : textures_) glDeleteTextures(1, &tex);
}

void SceneRenderer::SetQuality(const QualitySettings& q) {
  if (q.textureSize != quality_.textureSize || q.mipmaps != quality_.mipmaps || q.anisotropy != quality_.anisotropy) {
    for (auto& [name, tex] : textures_) glDeleteTextures(1, &tex);
    textures_.clear();
  }
  quality_ = q;
}

GpuMesh* SceneRenderer::Mesh(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second.get();
  const platform::MeshData* data = platform::BuiltinMesh(name);
  auto& slot = meshes_[name];
  if (data && !data->indices.empty()) slot = Upload(*data);
  return slot.get();
}

void SceneRenderer::PrepareTextures(const std::vector<platform::MeshRenderer*>& renderers) {
  // Textures a scene needs are painted side by side on first sight, so the
  // first frame does not wait for them one after another.
  std::set<std::string> missing;
  for (const platform::MeshRenderer* r : renderers)
    if (!r->texture.empty() && !textures_.count(r->texture)) missing.insert(r->texture);
  if (missing.empty()) return;
  std::vector<std::pair<std::string, std::future<TextureImage>>> jobs;
  for (const std::string& name : missing)
    jobs.emplace_back(name, std::async(std::launch::async, MakeProceduralTexture, name, quality_.textureSize));
  for (auto& [name, job] : jobs) UploadTexture(name, job.get());
}

unsigned SceneRenderer::Texture(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  return UploadTexture(name, MakeProceduralTexture(name, quality_.textureSize));
}

unsigned SceneRenderer::UploadTexture(const std::string& name, const TextureImage& image) {
  GLuint tex = 0;
  if (!image.Empty()) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (quality_.mipmaps) {
      glGenerateMipmap(GL_TEXTURE_2D);
      // Trilinear only where anisotropy is asked for: software GL pays per texel.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      quality_.anisotropy > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    } else {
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
  glClearDepth(1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;
  stats_.camera = true;

  const platform::Transform& eye = camera->transform();
  glm::vec3 eyePos = eye.Position();
  float aspect = float(width) / float(std::max(1, height));
  glm::mat4 projection = glm::perspective(glm::radians(std::clamp(camera->fieldOfView, 1.f, 179.f)), aspect,
                                          std::max(1e-3f, camera->nearClip), std::max(camera->nearClip + 1e-3f, camera->farClip));
  glm::mat4 viewProjection = projection * ViewMatrix(eye);

  // Lights: directional ones first, then the nearest (by distance minus reach).
  struct LightItem { const platform::Light* light; float score; };
  std::vector<LightItem> lights;
  for (platform::Light* l : world.FindComponents<platform::Light>()) {
    if (!l->Enabled() || l->intensity <= 0) continue;
    float score = l->kind == "directional" ? -1e9f : glm::distance(l->transform().Position(), eyePos) - l->range;
    lights.push_back({l, score});
  }
  std::stable_sort(lights.begin(), lights.end(), [](const LightItem& a, const LightItem& b) { return a.score < b.score; });
  int lightCount = std::min<int>(int(lights.size()), std::min(quality_.maxLights, kMaxShaderLights));
  glm::vec4 positions[kMaxShaderLights], colors[kMaxShaderLights], axes[kMaxShaderLights];
  for (int i = 0; i < lightCount; ++i) {
    const platform::Light& l = *lights[i].light;
    float kind = l.kind == "spot" ? 1.f : l.kind == "directional" ? 2.f : 0.f;
    positions[i] = glm::vec4(l.transform().Position(), std::max(0.01f, l.range));
    colors[i] = glm::vec4(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, kind);
    axes[i] = glm::vec4(glm::normalize(l.transform().Forward()),
                        std::cos(glm::radians(std::clamp(l.spotAngle, 1.f, 179.f) * 0.5f)));
  }
  stats_.lights = lightCount;

  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(program_.Uniform("uEye"), 1, &eyePos.x);
  const platform::Environment& env = world.environment;
  glUniform3f(program_.Uniform("uAmbient"), env.ambient.r, env.ambient.g, env.ambient.b);
  glUniform3f(program_.Uniform("uFogColor"), env.fogColor.r, env.fogColor.g, env.fogColor.b);
  glUniform1f(program_.Uniform("uFogDensity"), std::max(0.f, env.fogDensity));
  glUniform1i(program_.Uniform("uLightCount"), lightCount);
  if (lightCount > 0) {
    glUniform4fv(program_.Uniform("uLightPosition"), lightCount, &positions[0].x);
    glUniform4fv(program_.Uniform("uLightColor"), lightCount, &colors[0].x);
    glUniform4fv(program_.Uniform("uLightAxis"), lightCount, &axes[0].x);
  }
  glUniform1i(program_.Uniform("uTexture"), 0);

  std::vector<platform::MeshRenderer*> renderers = world.FindComponents<platform::MeshRenderer>();
  PrepareTextures(renderers);
  std::vector<DrawItem> opaque, blended;
  for (platform::MeshRenderer* r : renderers) {
    if (!r->Enabled() || r->color.a <= 0) continue;
    const platform::Transform& t = r->transform();
    DrawItem item{r, t.LocalToWorld(), glm::distance(t.Position(), eyePos)};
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

  auto drawItems = [&](const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
      const platform::MeshRenderer& r = *item.renderer;
      GpuMesh* mesh = Mesh(r.mesh);
      if (!mesh) continue;
      glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glm::vec3 scale = r.transform().LossyScale();
      glUniformMatrix4fv(program_.Uniform("uModel"), 1, GL_FALSE, &item.model[0][0]);
      glUniformMatrix3fv(program_.Uniform("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
      glUniform3fv(program_.Uniform("uObjectScale"), 1, &scale.x);
      glUniform4f(program_.Uniform("uColor"), r.color.r, r.color.g, r.color.b, r.color.a);
      glUniform1f(program_.Uniform("uEmission"), std::clamp(r.emission, 0.f, 1.f));
      GLuint tex = r.texture.empty() ? 0 : Texture(r.texture);
      glUniform1i(program_.Uniform("uTextured"), tex != 0);
      glUniform2f(program_.Uniform("uTiling"), r.tiling.x, r.tiling.y);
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
