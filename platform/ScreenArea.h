#pragma once

#include "model/AreaSize.h"

// The primary screen's size and its work area (the screen less panels and docks), read now, so
// that a changed screen is seen. 1024 x 768 when there is no screen at all.
AreaSize currentScreenSize();
AreaSize currentWorkArea();
