#include "desktop/browser_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>

namespace desktop {

namespace {
std::function<bool()>* running = nullptr;

void Pass() {
  if (!(*running)()) emscripten_cancel_main_loop();
}
}  // namespace

void RunInBrowser(std::function<bool()> pass) {
  running = &pass;
  // Leaving for the browser's event loop unwinds through the calls that
  // catch exceptions, and each sets the stack back to where it was before
  // the call: the objects of the frames above would then be written over by
  // the next call in. The stack is set back down here before anything else
  // runs, and every later call in starts below these frames.
  EM_ASM({ var sp = $0; queueMicrotask(function() { stackRestore(sp); }); }, emscripten_stack_get_current());
  emscripten_set_main_loop(Pass, 0, 1);
  __builtin_unreachable();
}

}  // namespace desktop
#endif
