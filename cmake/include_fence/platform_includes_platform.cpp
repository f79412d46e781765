// Must compile: the fence leaves the engine layer its own headers (so the
// refusals beside this one are refusals of the folder, not a broken setup).
#include "platform/core/time.h"
