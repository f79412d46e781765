#pragma once
// Must be refused by check_rooms.cmake: core/ reaching into a service.
#include "platform/services/ui.h"
