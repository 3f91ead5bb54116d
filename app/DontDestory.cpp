/*
 * One static reference decides which object stays; later ones destroy themselves on waking.
 */
#include "app/DontDestory.h"

#include "engine/core/Scene.h"

void DontDestory::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(&gameObject());
}
