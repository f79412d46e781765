#version 330 core
// "Custom/Vintage": the faded-print look of the colour post-effect. Each of
// the three printing inks (yellow, cyan, magenta) is laid over the picture
// with a screen blend at its level: dark areas take on the ink, bright ones
// barely change, which lifts the blacks the way an old print does. The
// initialisers are the effect's defaults, used until the script sets them.
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _Yellow = vec4(1.0, 0.92157, 0.01569, 1.0);
uniform vec4 _Cyan = vec4(0.0, 1.0, 1.0, 1.0);
uniform vec4 _Magenta = vec4(1.0, 0.0, 1.0, 1.0);
uniform float _YellowLevel = 0.01;
uniform float _CyanLevel = 0.03;
uniform float _MagentaLevel = 0.04;

vec3 Ink(vec3 picture, vec4 ink, float level) {
  vec3 layer = clamp(level, 0.0, 1.0) * ink.a * ink.rgb;
  return 1.0 - (1.0 - picture) * (1.0 - layer);
}

void main() {
  vec3 c = texture(_MainTex, vUv).rgb;
  c = Ink(c, _Yellow, _YellowLevel);
  c = Ink(c, _Cyan, _CyanLevel);
  c = Ink(c, _Magenta, _MagentaLevel);
  fragColor = vec4(c, 1.0);
}
