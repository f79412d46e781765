#include "desktop/gl_program.h"

#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace desktop {

namespace {
// A value cut out of a uniform's declaration, kept until the program is linked and locations
// exist.
struct UniformDefault {
  std::string type, name;
  std::vector<float> values;
};

// `uniform T name = init;` becomes `uniform T name;`, the value kept aside.
std::string TakeUniformDefaults(const std::string& source, std::vector<UniformDefault>& defaults) {
  static const std::regex declaration(R"(uniform\s+(float|int|vec2|vec3|vec4)\s+(\w+)\s*=\s*([^;]+);)");
  static const std::regex number(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
  std::string out;
  auto last = source.cbegin();
  for (std::sregex_iterator it(source.begin(), source.end(), declaration), end; it != end; ++it) {
    const std::smatch& m = *it;
    UniformDefault d{m[1], m[2], {}};
    std::string init = m[3];
    // A constructor's numbers follow its name (vec4 ... ( ...)): skip the name.
    size_t open = init.find('(');
    // For vec3(0.2, 0.5, 1) this leaves the text after the bracket, giving 0.2, 0.5 and 1;
    // otherwise the 3 of the type name would be read as a value.
    std::string args = open == std::string::npos ? init : init.substr(open + 1);
    for (std::sregex_iterator n(args.begin(), args.end(), number), none; n != none; ++n)
      d.values.push_back(std::stof(n->str()));
    // Copies the untouched text since the previous match, so all other source passes through
    // unchanged.
    out.append(last, m[0].first);
    out += "uniform " + d.type + " " + d.name + ";";
    last = m[0].second;
    defaults.push_back(std::move(d));
  }
  out.append(last, source.cend());
  return out;
}

// glUniform calls act on the program in use, so this one is made current for the loop and the
// earlier one restored. A name with defaults in both stages ends with the fragment's value, which
// comes later in the list.
void SetDefaults(GLuint program, const std::vector<UniformDefault>& defaults) {
  if (defaults.empty()) return;
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program);
  for (const UniformDefault& d : defaults) {
    GLint loc = glGetUniformLocation(program, d.name.c_str());
    // The linker may drop a uniform that no stage uses; its location is then -1.
    if (loc < 0) continue;
    std::vector<float> v = d.values;
    // The vector types end in their component count, so vec3 gives 3.
    size_t n = d.type == "float" || d.type == "int" ? 1 : size_t(d.type.back() - '0');
    // vec4(1.0) fills every component with its one number.
    if (v.size() == 1) v.assign(n, v[0]);
    // Pads a short list with zeros and cuts a long one, so the calls below read exactly n floats.
    v.resize(n, 0.f);
    if (d.type == "int") glUniform1i(loc, int(v[0]));
    else if (n == 1) glUniform1f(loc, v[0]);
    else if (n == 2) glUniform2fv(loc, 1, v.data());
    else if (n == 3) glUniform3fv(loc, 1, v.data());
    else glUniform4fv(loc, 1, v.data());
  }
  glUseProgram(GLuint(previous));
}
}  // namespace

// Vertex ids 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), hence corners (-1, -1), (3, -1) and
// (-1, 3). That one triangle covers the whole viewport, with vUv running from 0 to 1 across it,
// and needs no vertex buffer.
const char* const kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The caller binds the framebuffer and program first. Depth testing and blending stay off
// afterwards, and the picture stays bound to unit 0.
void DrawFullScreen(GLuint vao, GLuint picture, int width, int height) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

std::string WithoutVersion(const std::string& source) {
  size_t first = source.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || source.compare(first, 8, "#version") != 0) return source;
  size_t end = source.find('\n', first);
  return end == std::string::npos ? std::string() : source.substr(end + 1);
}

std::string WithPrelude(const std::string& source, bool desktop) {
  // Positions and depths in the fragment stage need high precision; ES 3.0
  // guarantees it there. Samplers keep ES's default (lowp is for colours).
  static const char* kDesktop = "#version 330 core\n";
  static const char* kEs = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return (desktop ? kDesktop : kEs) + WithoutVersion(source);
}

namespace {
// The driver's compiler keeps several megabytes between programs (software GL
// keeps its built-in functions, 5 MB of the Sandbox's peak); told it is not
// needed, it lets them go and builds them again for the next program, a few
// milliseconds each. (Desktop GL has the call from 4.1 or with ES 2.0's
// compatibility extension; a driver without it keeps its compiler.)
struct CompilerRelease {
  ~CompilerRelease() {
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
      glReleaseShaderCompiler();
  }
};

// The caller owns the returned shader; on failure it is deleted here before the throw.
GLuint Compile(GLenum kind, const std::string& body, const std::string& label) {
  GLuint shader = glCreateShader(kind);
  std::string source = WithPrelude(body, epoxy_is_desktop_gl());
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error("shader '" + label + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             ") does not compile: " + log);
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label) {
  CompilerRelease release;
  std::vector<UniformDefault> defaults;
  std::string vertex = TakeUniformDefaults(vertexSource, defaults);
  std::string fragment = TakeUniformDefaults(fragmentSource, defaults);
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, label);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragment, label);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader outlives its deletion, with its compiled form.
  glDetachShader(id_, vs);
  glDetachShader(id_, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    glDeleteProgram(id_);
    id_ = 0;
    throw std::runtime_error("shader '" + label + "' does not link: " + log);
  }
  SetDefaults(id_, defaults);
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// Zeroing the source's id leaves a single owner, so the program is deleted once.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

// Asks GL once per name and caches the answer, including -1 for a name the program lacks. The
// cache moves along with the id, as locations belong to one linked program.
GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace desktop
