#pragma once
// Window tests skip where there is no display, except under scripts/test,
// which provides one (Xvfb) and sets CRONEHOUSE_TESTS_NEED_DISPLAY: there a
// missing display fails the test, so drawing tests never vanish unseen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/window_app.h"

#define CRONEHOUSE_NEED_DISPLAY()                                        \
  do {                                                                   \
    if (!desktop::DisplayAvailable()) {                                  \
      if (std::getenv("CRONEHOUSE_TESTS_NEED_DISPLAY"))                  \
        FAIL() << "no display, though scripts/test provides one";        \
      GTEST_SKIP() << "no display (run under xvfb-run)";                 \
    }                                                                    \
  } while (0)
