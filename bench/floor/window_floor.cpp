// The least a window of this game's kind can cost in memory here: an SDL2
// window with an OpenGL context made as the game makes it, one shader,
// one triangle a frame, and (with "sound") an OpenAL context. It prints its
// peak resident memory, the floor under the game's own figure.
//   window_floor [sound] [frames]
#include <AL/alc.h>
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {
GLuint Shader(GLenum kind, const char* text) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

// Scans the kernel's status text for this process and returns what follows the six characters of
// "VmHWM:", padding and unit included. Both results start with white space, which is why main's
// "peak memory%s" has none of its own.
std::string PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return line.substr(6);
  return " unknown";
}
}  // namespace

int main(int argc, char** argv) {
  // Arguments count by position: the frame count is read from the second one, so a silent run of
  // 600 frames needs some other first word, as in "window_floor silent 600".
  const bool sound = argc > 1 && std::strcmp(argv[1], "sound") == 0;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 1;
  }
  // Attributes act on what is created after them, so they must all be set before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) {
    std::fprintf(stderr, "no OpenGL 3.3 window: %s\n", SDL_GetError());
    return 1;
  }
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  if (sound) {
    device = alcOpenDevice(nullptr);
    context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
      std::fprintf(stderr, "no sound device\n");
      return 1;
    }
  }
  const GLuint program = glCreateProgram();
  // The corners come from gl_VertexID, so no vertex buffer is needed. The triangle covers the
  // whole view: its far corner (1, 1) lies just on the long edge, x + y = 2.
  const GLuint vs = Shader(GL_VERTEX_SHADER,
                           "#version 330 core\n"
                           "void main() { vec2 p[3] = vec2[](vec2(-1, -1), vec2(3, -1), vec2(-1, 3));"
                           " gl_Position = vec4(p[gl_VertexID], 0, 1); }");
  const GLuint fs = Shader(GL_FRAGMENT_SHADER,
                           "#version 330 core\nout vec4 colour;\n"
                           "void main() { colour = vec4(gl_FragCoord.xy / 1280.0, 0.5, 1); }");
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Once linked, the program holds its own executable. Detaching first lets glDeleteShader free
  // the shaders; while attached they would only be marked for deletion.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  glReleaseShaderCompiler();
  glUseProgram(program);
  GLuint vao = 0;
  // A core profile refuses to draw without a bound vertex array, even when no attribute is read.
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  for (int i = 0; i < frames; ++i) {
    for (SDL_Event e; SDL_PollEvent(&e);) {
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    SDL_GL_SwapWindow(window);
  }
  std::printf("peak memory%s (%s, %d frames)\n", PeakMemory().c_str(), sound ? "with sound" : "no sound", frames);
  if (context) {
    // A context must not be current when it is destroyed, and the device is closed after its
    // context.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device) alcCloseDevice(device);
  return 0;
}
