#include "desktop/finish_pass.h"

#include <cmath>
#include <string>

namespace desktop {

namespace {
// FXAA after Lottes's well-known formulation: the local contrast of the four
// diagonal neighbours decides whether a pixel sits on an edge; if it does, the
// picture is blurred along the edge (never across it) by two filtered taps a
// third of the way out on a span of up to eight texels. (The full version's
// wider second blur, two taps more, smoothed a test edge no better and cost
// a quarter of the pass on software GL.) The pass runs at the
// picture's own size, one fragment per texel, so the neighbours are plain
// texel reads.
//
// Variants are compiled with and without each step (FXAA, GAMMA): software
// GL pays for every instruction of every pixel, and a branch on a uniform
// would still be paid for in part.
const char* kFragment = R"(
out vec4 color;
uniform sampler2D uPicture;
uniform vec2 uTexel;  // one texel of the picture, in its coordinates
uniform float uInverseGamma;

#if FXAA
ivec2 gLast;
vec3 At(ivec2 p) { return texelFetch(uPicture, clamp(p, ivec2(0), gLast), 0).rgb; }
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
#endif

vec3 Smoothed() {
  ivec2 p = ivec2(gl_FragCoord.xy);
#if FXAA
  gLast = textureSize(uPicture, 0) - 1;
  vec3 centre = At(p);
  float lumaNW = Luma(At(p + ivec2(-1, -1)));
  float lumaNE = Luma(At(p + ivec2(1, -1)));
  float lumaSW = Luma(At(p + ivec2(-1, 1)));
  float lumaSE = Luma(At(p + ivec2(1, 1)));
  float lumaM = Luma(centre);
  float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
  float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
  // Dark, noisy corners of a horror game hold little contrast: leave them.
  // (The branch saves nothing on software GL, which runs both sides for a
  // block of pixels, but keeps flat areas exactly as drawn.)
  if (lumaMax - lumaMin < max(0.0312, lumaMax * 0.125)) return centre;
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
  float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  return 0.5 * (texture(uPicture, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uPicture, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
#else
  return texelFetch(uPicture, p, 0).rgb;
#endif
}

void main() {
  vec3 c = Smoothed();
#if GAMMA
  c = pow(max(c, vec3(0.0)), vec3(uInverseGamma));
#endif
  color = vec4(c, 1.0);
}
)";

bool Gamma(float gamma) { return gamma > 0 && std::abs(gamma - 1.f) >= 1e-3f; }
}  // namespace

FinishPass::FinishPass() { glGenVertexArrays(1, &vao_); }

FinishPass::~FinishPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool FinishPass::Needed(bool fxaa, float gamma) { return fxaa || Gamma(gamma); }

GlProgram& FinishPass::Program(bool fxaa, bool gamma) {
  const int key = (fxaa ? 1 : 0) | (gamma ? 2 : 0);
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second;
  std::string source = std::string("#version 330 core\n#define FXAA ") + (fxaa ? "1" : "0") + "\n#define GAMMA " +
                       (gamma ? "1" : "0") + "\n" + kFragment;
  return programs_.emplace(key, GlProgram(kFullScreenVertex, source, "finish")).first->second;
}

void FinishPass::Draw(GLuint picture, int width, int height, bool fxaa, float gamma) {
  const bool curve = Gamma(gamma);
  GlProgram& program = Program(fxaa, curve);
  program.Use();
  glUniform1i(program.Uniform("uPicture"), 0);
  if (fxaa) glUniform2f(program.Uniform("uTexel"), 1.f / float(width), 1.f / float(height));
  if (curve) glUniform1f(program.Uniform("uInverseGamma"), 1.f / gamma);
  DrawFullScreen(vao_, picture, width, height);
}

}  // namespace desktop
