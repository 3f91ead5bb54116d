#pragma once

#include <string_view>

namespace Vantorra::Util {

// Loads a scene so that only the application object carries over: every
// kept-alive object goes back into the active scene (and ends with it), the
// application object is kept alive again, then the scene replaces all others.
class SceneUtil {
public:
    static void LoadSceneCompletely(std::string_view name);
    static void LoadSceneCompletely(int buildIndex);

private:
    static void CancelDontDestroyObject();
};

} // namespace Vantorra::Util
