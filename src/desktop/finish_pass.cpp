/*
 * Builds and draws the full-screen step that smooths edges, applies the brightness curve, or does
 * both in one draw. Needed tells the caller whether there is anything to do. Draw then picks a
 * shader variant through Program, which compiles it on first use and keeps it. The destination is
 * whichever framebuffer the caller has bound, and it must not be the one that holds the picture
 * being read.
 */
#include "desktop/finish_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace desktop {

const char* const kSmoothing = R"(
// FXAA after Lottes's well-known formulation: the local contrast of the four
// diagonal neighbours decides whether a pixel sits on an edge; if it does, the
// picture is blurred along the edge (never across it) by two filtered taps a
// third of the way out on a span of up to eight texels. (The full version's
// wider second blur, two taps more, smoothed a test edge no better and cost
// a quarter of the pass on software GL.) It runs at the picture's own size,
// one fragment per texel, so the neighbours are plain texel reads.
float SmoothingLuma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 Smoothed(sampler2D picture, ivec2 p) {
  ivec2 size = textureSize(picture, 0);
  ivec2 last = size - 1;
  vec3 centre = texelFetch(picture, p, 0).rgb;
  float lumaNW = SmoothingLuma(texelFetch(picture, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float lumaNE = SmoothingLuma(texelFetch(picture, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float lumaSW = SmoothingLuma(texelFetch(picture, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float lumaSE = SmoothingLuma(texelFetch(picture, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float lumaM = SmoothingLuma(centre);
  float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
  float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
  // Dark, noisy corners of a horror game hold little contrast: leave them.
  // (The branch saves nothing on software GL, which runs both sides for a
  // block of pixels, but keeps flat areas exactly as drawn.)
  if (lumaMax - lumaMin < max(0.0312, lumaMax * 0.125)) return centre;
  vec2 texel = 1.0 / vec2(size);
  vec2 uv = (vec2(p) + 0.5) * texel;
  vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
  float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * texel;
  return 0.5 * (texture(picture, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(picture, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
}
)";

namespace {
// Variants are compiled with and without each step (FXAA, LIFT): software
// GL pays for every instruction of every pixel, and a branch on a uniform
// would still be paid for in part.
const char* kFragment = R"(
out vec4 color;
uniform sampler2D uPicture;
uniform float uGain;

void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
#if FXAA
  vec3 c = Smoothed(uPicture, p);
#else
  vec3 c = texelFetch(uPicture, p, 0).rgb;
#endif
#if LIFT
  c = max(c, vec3(0.0));
  c = c * uGain / (1.0 + (uGain - 1.0) * c);
#endif
  color = vec4(c, 1.0);
}
)";

}  // namespace

// The floor keeps the power's base positive, as a negative one would give NaN. Brightness 2 gives
// a gain of about 3.03, which takes a tone of 0.1 to 0.303 / 1.203, about 0.25.
float FinishPass::DarkGain(float brightness) { return std::pow(std::max(brightness, 1e-3f), kGainPower); }

// Zero and negative values count as plain, and so does anything within 0.001 of 1: 1.0005 is left
// alone, 1.01 is not.
bool FinishPass::Lifts(float brightness) { return brightness > 0 && std::abs(brightness - 1.f) >= 1e-3f; }

// The triangle has no vertex attributes, but a core profile still refuses to draw without a vertex
// array bound. A GL context must be current here and in the destructor.
FinishPass::FinishPass() { glGenVertexArrays(1, &vao_); }

FinishPass::~FinishPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool FinishPass::Needed(bool fxaa, float brightness) { return fxaa || Lifts(brightness); }

GlProgram& FinishPass::Program(bool fxaa, bool lift) {
  // One bit for each step, so smoothing with a lift is 3 and a lift alone is 2.
  const int key = (fxaa ? 1 : 0) | (lift ? 2 : 0);
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second;
  // The version line has to come first and the defines before the #if lines that test them.
  // Smoothed is put in only for the variant that calls it.
  std::string source = std::string("#version 330 core\n#define FXAA ") + (fxaa ? "1" : "0") + "\n#define LIFT " +
                       (lift ? "1" : "0") + "\n" + (fxaa ? kSmoothing : "") + kFragment;
  // A failed build throws before anything is stored. References into a std::map survive later
  // insertions, so the returned program stays valid.
  return programs_.emplace(key, GlProgram(kFullScreenVertex, source, "finish")).first->second;
}

void FinishPass::Draw(GLuint picture, int width, int height, bool fxaa, float brightness) {
  const bool lift = Lifts(brightness);
  GlProgram& program = Program(fxaa, lift);
  program.Use();
  glUniform1i(program.Uniform("uPicture"), 0);
  // uGain is declared in every variant but used only in those with LIFT.
  if (lift) glUniform1f(program.Uniform("uGain"), DarkGain(brightness));
  DrawFullScreen(vao_, picture, width, height);
}

}  // namespace desktop
