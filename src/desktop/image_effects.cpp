#include "desktop/image_effects.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/services/render.h"

namespace desktop {

namespace {
// One triangle that covers the screen, from the vertex index alone.
const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

bool ValidName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == ' ')) return false;
  return true;
}
}  // namespace

ImageEffects::ImageEffects(std::filesystem::path shaderDir, platform::Log& log)
    : shaderDir_(std::move(shaderDir)), log_(log) {
  glGenVertexArrays(1, &vao_);
}

ImageEffects::~ImageEffects() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

GlProgram* ImageEffects::Program(const std::string& shader) {
  auto it = programs_.find(shader);
  if (it != programs_.end()) return it->second.get();
  std::unique_ptr<GlProgram> program;
  std::filesystem::path file = shaderDir_ / (shader + ".frag");
  std::ifstream in(file);
  if (!ValidName(shader) || !in) {
    log_.Line("Image effect shader '" + shader + "' not found (" + file.string() + "); the picture goes through unchanged");
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    try {
      program = std::make_unique<GlProgram>(kFullScreenVertex, text.str(), shader);
    } catch (const std::exception& e) {
      log_.Line(std::string("Image effect ") + e.what());
    }
  }
  return (programs_[shader] = std::move(program)).get();
}

bool ImageEffects::Available(const std::string& shader) { return Program(shader) != nullptr; }

void ImageEffects::Apply(const platform::ImageEffect& effect, unsigned sourceTexture, int width, int height) {
  GlProgram* program = Program(effect.shader);
  if (!program) return;
  program->Use();
  GLuint id = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, reinterpret_cast<GLint*>(&id));
  for (const auto& [name, value] : effect.parameters) {
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot + 2 == name.size()) {
      static const std::string kParts = "rgba";
      size_t part = kParts.find(name.back());
      if (part == std::string::npos) continue;
      GLint loc = program->Uniform(name.substr(0, dot).c_str());
      if (loc < 0) continue;
      float current[4] = {0, 0, 0, 1};
      glGetUniformfv(id, loc, current);
      current[part] = value;
      glUniform4fv(loc, 1, current);
    } else {
      GLint loc = program->Uniform(name.c_str());
      if (loc >= 0) glUniform1f(loc, value);
    }
  }
  glUniform1i(program->Uniform("_MainTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sourceTexture);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace desktop
