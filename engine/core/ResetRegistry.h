#pragma once

// Process-wide state that outlives a scene (a manager's instance slot, a
// cache of texts, a language chosen for the run) says once, in its own source
// file, how it is cleared:
//
//   WENDLE_RESET_WITH_WORLD(CustomMgr::ResetStatics);
//
// The test world reset (testing_support::EngineTest) calls ResetAll before and
// after every test, so no fixture keeps a hand-written list of what to clear
// and a new singleton cannot be forgotten. The game itself never calls it.
namespace engine {

class ResetRegistry {
public:
    // Adds a reset, run by ResetAll in the order added; answers true so that
    // it can initialise a file-scope constant.
    static bool Add(const char* name, void (*reset)());
    static void ResetAll();
    // How many resets are registered (for tests of the registry itself).
    static int Count();
};

} // namespace engine

#define WENDLE_RESET_CONCAT_INNER(a, b) a##b
#define WENDLE_RESET_CONCAT(a, b) WENDLE_RESET_CONCAT_INNER(a, b)
#define WENDLE_RESET_WITH_WORLD(fn)                                                                \
    [[maybe_unused]] static const bool WENDLE_RESET_CONCAT(wendleResetWithWorld_, __LINE__) =      \
        ::engine::ResetRegistry::Add(#fn, [] { fn(); })
