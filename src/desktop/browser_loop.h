#pragma once
// The loop in a browser page: the page gets its frames from the browser, one
// call of `pass` per animation frame, until it returns false. RunInBrowser
// never returns: the caller's objects stay where they are for the passes.
#include <functional>

namespace desktop {

#ifdef __EMSCRIPTEN__
[[noreturn]] void RunInBrowser(std::function<bool()> pass);
#endif

}  // namespace desktop
