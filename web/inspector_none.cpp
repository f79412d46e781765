// The page has no debug inspector: F1 does nothing there.
#include "desktop/inspector.h"

namespace desktop {

Inspector::Inspector(SDL_Window*, SDL_GLContext) {}
Inspector::~Inspector() = default;
bool Inspector::Handle(const SDL_Event&) { return false; }
void Inspector::Draw(platform::World&, const FrameInfo&) {}
void Inspector::AddLogLine(const std::string&) {}

}  // namespace desktop
