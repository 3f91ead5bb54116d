/*
 * Keeps a process-wide list of reset functions that ResetAll calls in the order they were added.
 */
#include "engine/core/ResetRegistry.h"

#include <vector>

namespace engine {
namespace {

struct Entry {
    const char* name;
    void (*reset)();
};

std::vector<Entry>& Entries() {
    // Built on first use, so Add works from other files' static initialisers.
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

bool ResetRegistry::Add(const char* name, void (*reset)()) {
    Entries().push_back({name, reset});
    return true;
}

void ResetRegistry::ResetAll() {
    for (const Entry& e : Entries())
        e.reset();
}

int ResetRegistry::Count() {
    return static_cast<int>(Entries().size());
}

} // namespace engine
