/*
 * Draws the camera's picture through fragment shaders found by name, and copies it unchanged when
 * a shader is absent or broken. EffectStage::Draw binds its destination and calls
 * ImageEffects::Draw, which gets the program from Load, swaps in the smoothed variant when asked
 * and able, sets the material's values and draws the triangle. Programs are cached by name,
 * failures included, so a bad shader is read and logged once rather than every frame.
 */
#include "desktop/image_effects.h"

#include <cctype>

#include "desktop/finish_pass.h"

#include "platform/content/asset_paths.h"
#include "platform/core/log.h"

namespace desktop {

namespace {
const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() { fragColor = vec4(texture(_MainTex, vUv).rgb, 1.0); }
)";

// Put before an effect's own source (after Smoothed's): its reads of the
// picture at a coordinate become the smoothed texel there.
const char* kSmoothedReads = R"(
vec4 SmoothedRead(sampler2D picture, vec2 uv) {
  ivec2 size = textureSize(picture, 0);
  return vec4(Smoothed(picture, clamp(ivec2(uv * vec2(size)), ivec2(0), size - 1)), 1.0);
}
#define texture(picture, uv) SmoothedRead(picture, uv)
)";

// Load counts these to decide whether a shader can have a smoothed variant.
bool IsSampler(GLenum type) {
  return type == GL_SAMPLER_2D || type == GL_SAMPLER_3D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_2D_SHADOW ||
         type == GL_SAMPLER_2D_ARRAY || type == GL_INT_SAMPLER_2D || type == GL_UNSIGNED_INT_SAMPLER_2D;
}

// The name becomes part of a file path, so absolute names and parent steps are refused. A dot is
// not among the accepted characters either: "Blur/Soft" passes, "Soft.frag" does not.
bool ValidName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == ' ')) return false;
  return true;
}

// GlProgram does not hand out its id, so it is read back from GL; the wanted program must be in
// use.
GLuint CurrentProgram() {
  GLint id = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &id);
  return static_cast<GLuint>(id);
}

// "Name.r" -> component 0 of "Name"; -1 when the name has no component.
int ComponentOf(const std::string& name) {
  // Exactly one character may follow the last dot: "_Tint.g" gives 1, while "_Tint.gb" and
  // "_Tint.x" give -1.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 2 != name.size()) return -1;
  static const std::string kParts = "rgba";
  size_t part = kParts.find(name.back());
  return part == std::string::npos ? -1 : static_cast<int>(part);
}
}  // namespace

ImageEffects::ImageEffects(std::filesystem::path shaderDir, platform::Log& log)
    : shaderDir_(std::move(shaderDir)), log_(log) {
  // The copy is built up front because every failed effect falls back on it; an error here is
  // thrown to the caller. It does not go through Load, so its sampler count is set by hand, which
  // lets Smoothed build a variant of it.
  copy_.gl = std::make_unique<GlProgram>(kFullScreenVertex, kCopyFragment, "image copy");
  copy_.source = kCopyFragment;
  copy_.samplers = 1;
  glGenVertexArrays(1, &vao_);
}

ImageEffects::~ImageEffects() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

ImageEffects::Program& ImageEffects::Load(const std::string& shader) {
  auto it = programs_.find(shader);
  if (it != programs_.end()) return it->second;
  // The entry exists before the file is read. The early returns below leave it without a program
  // or shader, and later calls find it and do not try again.
  Program& p = programs_[shader];
  std::filesystem::path file = shaderDir_ / (shader + ".frag");
  platform::FileRead read = ValidName(shader) ? platform::ReadAssetInside(shaderDir_.parent_path(), file) : platform::FileRead{};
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
  // Set only once the program has compiled, so FindShader returns null for a shader that cannot
  // draw.
  p.shader = std::make_shared<const platform::Shader>(platform::Shader{shader});
  p.source = read.bytes;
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
    // An array counts once per element: a sampler2D[4] adds 4.
    if (IsSampler(type)) p.samplers += size;
    if (size != 1 || (type != GL_FLOAT && type != GL_FLOAT_VEC4)) continue;
    Uniform u{name, p.gl->Uniform(name), type == GL_FLOAT ? 1 : 4, {0, 0, 0, 0}};
    // Members of uniform blocks are active but have no location, and cannot be set one by one.
    if (u.location < 0) continue;
    // GlProgram has already applied the initialisers written in the source, so these are the
    // shader's own defaults.
    glGetUniformfv(id, u.location, u.initial);
    p.uniforms.push_back(u);
  }
  return p;
}

std::shared_ptr<const platform::Shader> ImageEffects::FindShader(const std::string& name) { return Load(name).shader; }

void ImageEffects::SetParameters(GlProgram& gl, Program& program, const platform::Material& material) {
  auto find = [&program](const std::string& name) -> Uniform* {
    for (Uniform& u : program.uniforms)
      if (u.name == name) return &u;
    return nullptr;
  };
  // Values are gathered first and sent once. Defaults come first, then floats, then colours, so a
  // whole colour wins over a single component: "_Tint.g" = 0.5 turns (1, 1, 1, 1) into (1, 0.5, 1,
  // 1), and a colour "_Tint" then replaces all four.
  std::map<const Uniform*, std::array<float, 4>> values;
  for (const Uniform& u : program.uniforms) values[&u] = {u.initial[0], u.initial[1], u.initial[2], u.initial[3]};
  for (const auto& [name, value] : material.Floats()) {
    int part = ComponentOf(name);
    Uniform* u = find(part < 0 ? name : name.substr(0, name.size() - 2));
    // A plain name must match a float uniform and a name with a component a vec4; other pairings
    // are ignored.
    if (!u || (part < 0) != (u->size == 1)) continue;
    values[u][static_cast<size_t>(part < 0 ? 0 : part)] = value;
  }
  for (const auto& [name, c] : material.Colors())
    if (Uniform* u = find(name); u && u->size == 4) values[u] = {c.r, c.g, c.b, c.a};
  // Locations are the drawing program's own: the smoothed variant has others.
  for (const auto& [u, v] : values) {
    // A uniform the variant lacks gives -1, which glUniform ignores.
    const GLint at = &gl == program.gl.get() ? u->location : gl.Uniform(u->name.c_str());
    if (u->size == 1) glUniform1f(at, v[0]);
    else glUniform4fv(at, 1, v.data());
  }
}

// Returns null when there is no smoothed variant; the frame renderer then leaves the smoothing to
// the finish pass.
GlProgram* ImageEffects::Smoothed(Program& program) {
  if (!program.smoothingTried) {
    // Marked before the build, so a failure is not repeated on each draw.
    program.smoothingTried = true;
    const std::string label = (program.shader ? program.shader->name : std::string("image copy")) + " smoothed";
    // The macro rewrites every texture call, so with a second sampler that image would be smoothed
    // too.
    if (program.samplers == 1) {
      try {
        // Smoothed must stand before the macro, since its own filtered taps call the real texture
        // function. The effect's version line is dropped because one is only allowed at the very
        // start.
        program.smoothed = std::make_unique<GlProgram>(
            kFullScreenVertex, std::string("#version 330 core\n") + kSmoothing + kSmoothedReads + WithoutVersion(program.source),
            label);
      } catch (const std::exception& e) {
        log_.Line("Image effect " + label + " cannot be built, so the picture is smoothed in a pass of its own: " +
                  e.what());
      }
    }
  }
  return program.smoothed.get();
}

ImageEffects::Drawn ImageEffects::Draw(const platform::Material* material, unsigned sourceTexture, int width,
                                       int height, bool smooth) {
  Drawn drawn;
  // No material, or one without a shader, means a plain copy.
  Program* program = material && material->shader() ? &Load(material->shader()->name) : nullptr;
  drawn.shaded = program && program->gl;
  if (!drawn.shaded) program = &copy_;
  // The copy can be smoothed as well, so an effect that falls back still takes over the smoothing.
  GlProgram* gl = smooth ? Smoothed(*program) : nullptr;
  drawn.smoothed = gl != nullptr;
  if (!gl) gl = program->gl.get();
  gl->Use();
  if (drawn.shaded) SetParameters(*gl, *program, *material);
  glUniform1i(gl->Uniform("_MainTex"), 0);
  DrawFullScreen(vao_, sourceTexture, width, height);
  return drawn;
}

void EffectStage::Draw(const platform::Material* material) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // Each draw covers the whole destination: the last one is what stands.
  const ImageEffects::Drawn drawn = effects_.Draw(material, source_, width_, height_, smooth_);
  // Overwritten by each draw, like the picture: a shaded draw followed by a copy counts as not
  // shaded.
  shaded_ = drawn.shaded;
  smoothed_ = drawn.smoothed;
  drawn_ = true;
}

}  // namespace desktop
