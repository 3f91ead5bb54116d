#pragma once

#include "platform/permission/RuntimePermissions.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// A phone's permissions for tests: which are granted, what the player
// answers when asked (none: the dialog stays up until the test answers),
// and what was asked and opened.
class FakeRuntimePermissions : public RuntimePermissions {
public:
    std::set<std::string> granted;
    // The player's answer to a request, given at once; none holds it.
    std::optional<bool> answer = false;
    std::vector<std::string> requests;
    int settingsOpened = 0;
    std::function<void(bool)> pending;

    bool NeedsAsking(const std::string&) override { return true; }
    bool IsGranted(const std::string& p) override { return granted.count(p) > 0; }
    void Request(const std::string& p, std::function<void(bool)> onAnswer) override {
        requests.push_back(p);
        if (!answer) {
            pending = std::move(onAnswer);
            return;
        }
        if (*answer)
            granted.insert(p);
        if (onAnswer)
            onAnswer(*answer);
    }
    // The held dialog closes with this answer.
    void Answer(const std::string& p, bool yes) {
        if (yes)
            granted.insert(p);
        if (auto f = std::move(pending))
            f(yes);
    }
    bool OpenAppSettings() override {
        ++settingsOpened;
        return true;
    }
};

} // namespace platform
