#include "studio/StudioEnterCanvas.h"

#include "engine/core/GameObject.h"

void StudioEnterCanvas::InitCanvas() {
    ActiveCanvas(false);
}

void StudioEnterCanvas::ActiveCanvas(bool _b) {
    gameObject().SetActive(_b);
}
