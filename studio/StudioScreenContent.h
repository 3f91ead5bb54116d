#pragma once

class StudioCanvas;
class StudioMgr;
class StudioEnterCanvas;
class StudioPhotoBtn;

// What the studio screen gives the scene: the screen (with its trash band)
// and the entry notice.
struct StudioScreenParts {
    StudioCanvas* studioCanvas = nullptr;
    StudioEnterCanvas* studioEnterCanvas = nullptr;
    // Its photo button (the scene gives it the stage's photo).
    StudioPhotoBtn* photoBtn = nullptr;
};

// Builds the studio screen over the stage, as canvases of the active scene:
// the sliding item panel with a tab and a page per category, the hide and
// show buttons, undo, redo and reset, the trash band, and the entry notice.
// Every button and entry is wired to the studio manager's command for it.
StudioScreenParts BuildStudioScreen(StudioMgr& mgr);
