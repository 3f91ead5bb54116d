#include "app/DevelopmentStart.h"

#include "app/SceneNames.h"
#include "app/Scenes.h"
#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cctype>

namespace DevelopmentStart {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

bool IsDevelopmentStart(std::string_view scene) {
    return !scene.empty() && !SameName(scene, SceneNames::kBoot);
}

void BringUpServices(std::string_view scene) {
    MakeTouchEffect();
    // Kept at once: the scene about to load would otherwise unload it
    // before the application's start routine keeps it.
    engine::SceneManager::DontDestroyOnLoad(MakeApplicationObject());
    // The title starts the music itself; after it, the music plays on.
    if (!SameName(scene, SceneNames::kTitle))
        SoundManager::Instance()->PlayBGM("bgm", true, true, 0);
}

} // namespace DevelopmentStart
