#include "studio/StudioCanvas.h"

#include "engine/core/GameObject.h"
#include "studio/StudioObjectTrashPanel.h"

void StudioCanvas::InitCanvas() {
    if (trashPanel)
        trashPanel->ActivePanel(false);
    ActiveCanvas(true);
}

void StudioCanvas::ActiveCanvas(bool _b) {
    gameObject().SetActive(_b);
}

void StudioCanvas::UpdateCanvas() {}

void StudioCanvas::RemapReferences(const engine::CloneMap& map) {
    trashPanel = map.Map(trashPanel);
}
