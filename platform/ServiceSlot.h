#pragma once

#include <memory>

// Holds the one implementation of a device service: the desktop one unless a
// test put a fake in its place. Each service's static Instance() uses one.
namespace platform {

template <class Service>
class ServiceSlot {
public:
    template <class Desktop>
    Service& GetOr() {
        if (!current)
            current = std::make_unique<Desktop>();
        return *current;
    }
    void Set(std::unique_ptr<Service> service) { current = std::move(service); }

private:
    std::unique_ptr<Service> current;
};

} // namespace platform
