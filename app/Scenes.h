#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The builders of the scenes this folder owns; the executable registers them
// (main/GameMain.cpp).
void BuildBootScene(engine::Scene& scene);
void BuildSplashScene(engine::Scene& scene);
void BuildFadeScene(engine::Scene& scene);

// What the boot scene makes for the whole run, also made by a development
// start: the touch effect's canvas (kept alive by itself) and the
// application object with the per-run User (kept alive from its start).
void MakeTouchEffect();
engine::GameObject* MakeApplicationObject();
