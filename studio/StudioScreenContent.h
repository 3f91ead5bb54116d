#pragma once

class StudioCanvas;
class StudioEnterCanvas;

// What the studio screen gives the scene: the screen (with its trash band)
// and the entry notice.
struct StudioScreenParts {
    StudioCanvas* studioCanvas = nullptr;
    StudioEnterCanvas* studioEnterCanvas = nullptr;
};

// Builds the studio screen over the stage, as canvases of the active scene.
StudioScreenParts BuildStudioScreen();
