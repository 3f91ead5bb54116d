#pragma once

class CaptureMgr;

// Builds the capture screen (hidden), its flash and the camera manager in
// the active scene. The scene then tells the manager which screen the
// capture screen covers (CaptureMgr::activeCoveredScreen).
CaptureMgr* BuildCaptureScreen();

namespace engine {
class Button;
class GameObject;
struct Vector2;
} // namespace engine

// A camera button that opens the capture screen.
engine::Button* MakeCaptureOpenBtn(engine::GameObject* parent, const char* name,
                                   engine::Vector2 position, engine::Vector2 size);
