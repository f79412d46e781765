// The two GL profiles: which one a window gets, and the shader prelude.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/gl_program.h"
#include "desktop/window.h"
#include "needs_display.h"

namespace desktop {
namespace {

TEST(GlProfile, ThePreludeReplacesTheSourcesOwnVersionLine) {
  struct Case {
    const char* source;
    bool desktop;
    const char* want;
  };
  const Case cases[] = {
      {"#version 330 core\nvoid main() {}\n", true, "#version 330 core\nvoid main() {}\n"},
      {"#version 330 core\nvoid main() {}\n", false,
       "#version 300 es\nprecision highp float;\nprecision highp int;\nvoid main() {}\n"},
      {"void main() {}\n", true, "#version 330 core\nvoid main() {}\n"},
      {"\n  #version 150\n// note\n", false, "#version 300 es\nprecision highp float;\nprecision highp int;\n// note\n"},
      {"#version 330 core", true, "#version 330 core\n"},
      // A #version further down is the shader's own business (and an error).
      {"// x\n#version 330 core\n", true, "#version 330 core\n// x\n#version 330 core\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithPrelude(c.source, c.desktop), c.want) << c.source;
}

TEST(GlProfile, GlesIsGivenWhenAskedFor) {
  CRONEHOUSE_NEED_DISPLAY();
  std::string error;
  WindowSettings settings{"test", 64, 64, false};
  settings.gles = true;
  auto window = Window::Open(settings, error);
  ASSERT_TRUE(window) << error;
  EXPECT_TRUE(window->Gles());
  EXPECT_EQ(window->ProfileText(), "OpenGL ES 3.0");
  settings.gles = false;
  window.reset();
  window = Window::Open(settings, error);
  ASSERT_TRUE(window) << error;
  EXPECT_FALSE(window->Gles());
  EXPECT_EQ(window->ProfileText(), "OpenGL 3.3 core");
}

TEST(GlProfile, WithoutADesktopContextTheWindowFallsBackToGles) {
  CRONEHOUSE_NEED_DISPLAY();
  // Mesa then offers desktop GL 3.0 at most, and ES 3 as before. Each test
  // runs in a process of its own, so the setting ends with it.
  setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
  std::string error;
  auto window = Window::Open(WindowSettings{"test", 64, 64, false}, error);
  unsetenv("MESA_GL_VERSION_OVERRIDE");
  ASSERT_TRUE(window) << error;
  EXPECT_TRUE(window->Gles());
  EXPECT_NE(window->ProfileText().find("OpenGL ES 3.0 (no OpenGL 3.3 core context"), std::string::npos)
      << window->ProfileText();
}

}  // namespace
}  // namespace desktop
