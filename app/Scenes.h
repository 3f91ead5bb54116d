#pragma once

namespace engine {
class Scene;
}

// The builders of the scenes this folder owns; GameMain registers them.
void BuildBootScene(engine::Scene& scene);
void BuildSplashScene(engine::Scene& scene);
void BuildFadeScene(engine::Scene& scene);
