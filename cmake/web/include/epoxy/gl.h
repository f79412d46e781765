#pragma once
// The page's GL: WebGL 2 through emscripten's OpenGL ES 3.0 headers, with the
// few libepoxy queries the renderer asks answered for that one profile.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <cstring>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_has_gl_extension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    // WebGL names its extensions without the GL_ prefix.
    if (e && (std::strcmp(e, name) == 0 || (std::strncmp(name, "GL_", 3) == 0 && std::strcmp(e, name + 3) == 0)))
      return true;
  }
  return false;
}
