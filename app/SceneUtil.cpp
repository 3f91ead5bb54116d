/*
 * Both loads, by name or by build index, run the same steps. The load comes last because a Single
 * load ends whatever is not kept alive by then.
 */
#include "app/SceneUtil.h"

#include "app/App.h"
#include "engine/core/Scene.h"

namespace Vantorra::Util {

void SceneUtil::CancelDontDestroyObject() {
    engine::SceneManager::CancelDontDestroyOnLoad();
}

void SceneUtil::LoadSceneCompletely(std::string_view name) {
    CancelDontDestroyObject();
    Vantorra::Core::App::RegistDontDestroy();
    engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Single);
}

void SceneUtil::LoadSceneCompletely(int buildIndex) {
    CancelDontDestroyObject();
    Vantorra::Core::App::RegistDontDestroy();
    engine::SceneManager::LoadScene(buildIndex, engine::LoadSceneMode::Single);
}

} // namespace Vantorra::Util
