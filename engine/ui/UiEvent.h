#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a widget calls (on click, on value changed...).
// Listeners added while it is being invoked run from the next invocation.
// A copy (a cloned widget) starts with no listeners: listeners are added in
// code and capture the objects they belong to, so a clone that kept them
// would act on its template.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }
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
