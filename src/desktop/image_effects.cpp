/*
 * Runs full-screen passes through fragment shaders that are read, compiled and cached by name when
 * first asked for. A draw looks up the material's shader, resets its uniforms to their recorded
 * initial values with the material's on top, and draws one triangle; without a usable shader a
 * built-in copy program does it. EffectStage binds its destination first, because the renderer
 * draws into whatever framebuffer is bound. The GL context must be current throughout,
 * construction and destruction included.
 */
#include "desktop/image_effects.h"

#include <cctype>

#include "platform/content/files.h"
#include "platform/core/log.h"

namespace desktop {

namespace {
const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() { fragColor = vec4(texture(_MainTex, vUv).rgb, 1.0); }
)";

// The name becomes a path below shaderDir_. "Custom/Vintage" passes; "/x", "../x" and "a.b" do
// not, since a dot is not among the allowed characters.
bool ValidName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == ' ')) return false;
  return true;
}

// GlProgram keeps its id private, so it is read back from the context, which works only straight
// after Use().
GLuint CurrentProgram() {
  GLint id = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &id);
  return static_cast<GLuint>(id);
}

// "Name.r" -> component 0 of "Name"; -1 when the name has no component.
int ComponentOf(const std::string& name) {
  // The dot must be the last character but one: "Tint.g" gives 1, while "Tint", "Tint.rg" and
  // "Tint.x" give -1.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 2 != name.size()) return -1;
  static const std::string kParts = "rgba";
  size_t part = kParts.find(name.back());
  return part == std::string::npos ? -1 : static_cast<int>(part);
}
}  // namespace

ImageEffects::ImageEffects(std::filesystem::path shaderDir, platform::Log& log)
    : shaderDir_(std::move(shaderDir)), log_(log), copy_(kFullScreenVertex, kCopyFragment, "image copy") {
  glGenVertexArrays(1, &vao_);
}

ImageEffects::~ImageEffects() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

ImageEffects::Program& ImageEffects::Load(const std::string& shader) {
  auto it = programs_.find(shader);
  if (it != programs_.end()) return it->second;
  // Entered before anything can fail, so a failed load is cached too and neither retried nor
  // logged again. std::map keeps the returned reference valid when other shaders are added.
  Program& p = programs_[shader];
  std::filesystem::path file = shaderDir_ / (shader + ".frag");
  platform::FileRead read = ValidName(shader) ? platform::ReadAsset(file) : platform::FileRead{};
  if (read.status != platform::FileRead::Status::Ok) {
    log_.Line("Image effect shader '" + shader + "' not found (" + file.string() + "); the picture goes through unchanged");
    return p;
  }
  try {
    p.gl = std::make_unique<GlProgram>(kFullScreenVertex, read.bytes, shader);
  } catch (const std::exception& e) {
    log_.Line(std::string("Image effect ") + e.what());
    return p;
  }
  // Set only once the program is built, so FindShader returns null for the shaders that Draw
  // replaces by a copy.
  p.shader = std::make_shared<const platform::Shader>(platform::Shader{shader});
  // The initial values of its float and vec4 uniforms: restored before each
  // draw so that one material's values never leak into the next.
  p.gl->Use();
  GLuint id = CurrentProgram();
  GLint count = 0;
  glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
    if (size != 1 || (type != GL_FLOAT && type != GL_FLOAT_VEC4)) continue;
    Uniform u{name, p.gl->Uniform(name), type == GL_FLOAT ? 1 : 4, {0, 0, 0, 0}};
    if (u.location < 0) continue;
    glGetUniformfv(id, u.location, u.initial);
    p.uniforms.push_back(u);
  }
  return p;
}

std::shared_ptr<const platform::Shader> ImageEffects::FindShader(const std::string& name) { return Load(name).shader; }

// Later writes win: initial values, then floats, then colours, so a colour "Tint" replaces a float
// "Tint.g". The program must already be in use, as glUniform calls act on the current one.
void ImageEffects::SetParameters(Program& program, const platform::Material& material) {
  auto find = [&program](const std::string& name) -> Uniform* {
    for (Uniform& u : program.uniforms)
      if (u.name == name) return &u;
    return nullptr;
  };
  std::map<const Uniform*, std::array<float, 4>> values;
  for (const Uniform& u : program.uniforms) values[&u] = {u.initial[0], u.initial[1], u.initial[2], u.initial[3]};
  for (const auto& [name, value] : material.Floats()) {
    int part = ComponentOf(name);
    Uniform* u = find(part < 0 ? name : name.substr(0, name.size() - 2));
    // A plain name must meet a float uniform and a component name a vec4: "Tint.g" = 0.5 sets
    // element 1 and keeps the other three.
    if (!u || (part < 0) != (u->size == 1)) continue;
    values[u][static_cast<size_t>(part < 0 ? 0 : part)] = value;
  }
  for (const auto& [name, c] : material.Colors())
    if (Uniform* u = find(name); u && u->size == 4) values[u] = {c.r, c.g, c.b, c.a};
  for (const auto& [u, v] : values) {
    if (u->size == 1) glUniform1f(u->location, v[0]);
    else glUniform4fv(u->location, 1, v.data());
  }
}

bool ImageEffects::Draw(const platform::Material* material, unsigned sourceTexture, int width, int height) {
  Program* program = material && material->shader() ? &Load(material->shader()->name) : nullptr;
  bool shaded = program && program->gl;
  if (shaded) {
    program->gl->Use();
    SetParameters(*program, *material);
    glUniform1i(program->gl->Uniform("_MainTex"), 0);
  } else {
    copy_.Use();
    glUniform1i(copy_.Uniform("_MainTex"), 0);
  }
  DrawFullScreen(vao_, sourceTexture, width, height);
  return shaded;
}

// Repeated calls draw into the same framebuffer, and shaded_ tells of the last one only.
void EffectStage::Draw(const platform::Material* material) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  shaded_ = effects_.Draw(material, source_, width_, height_);
  drawn_ = true;
}

}  // namespace desktop
