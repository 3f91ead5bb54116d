#pragma once

namespace engine {
class Scene;
}

// Builds the "Title" scene's objects.
void BuildTitleScene(engine::Scene& scene);
