// Must not compile: the engine layer cannot see the window.
#include "desktop/window.h"
