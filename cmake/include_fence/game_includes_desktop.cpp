// Must not compile: game scripts cannot see the window.
#include "desktop/window.h"
