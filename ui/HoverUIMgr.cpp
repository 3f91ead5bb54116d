#include "ui/HoverUIMgr.h"

#include "engine/core/ResetRegistry.h"

void HoverUIMgr::Awake() {
    instance = this;
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(HoverUIMgr::ResetStatics);
