#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a widget calls (on click, on value changed...).
// Listeners added while it is being invoked run from the next invocation.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener l) {
        listeners.emplace_back(++nextId, std::move(l));
        return nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    void Invoke(Args... args) const {
        auto copy = listeners;
        for (auto& [id, l] : copy)
            l(args...);
    }
    bool empty() const { return listeners.empty(); }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 0;
};

} // namespace engine
