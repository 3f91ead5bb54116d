#pragma once

namespace engine {
class Scene;
}

// Builds the "Studio" scene: the stage, the studio screen over it, the
// game's popups and the thumbnail camera.
void BuildStudioScene(engine::Scene& scene);
