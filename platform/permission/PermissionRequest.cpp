/*
 * Follows one permission question from asking to result. Start either finishes at once or hands
 * the system a callback that only sets flags; Done, polled afterwards, combines those flags with
 * focus and elapsed time, and settles the result when one of them ends the wait.
 */
#include "platform/permission/PermissionRequest.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "platform/permission/RuntimePermissions.h"

namespace platform {

std::shared_ptr<PermissionRequest> PermissionRequest::Start(const std::string& permission) {
    auto request = std::make_shared<PermissionRequest>();
    request->permission = permission;
    request->startedAt = engine::Time::unscaledTime();
    RuntimePermissions& system = RuntimePermissions::Instance();
    if (!system.NeedsAsking(permission) || system.IsGranted(permission)) {
        request->finished = request->granted = true;
        return request;
    }
    request->asked = true;
    // The callback holds only a weak reference, so an answer that comes after the request was
    // dropped does nothing.
    std::weak_ptr<PermissionRequest> weak = request;
    system.Request(permission, [weak](bool yes) {
        if (auto r = weak.lock()) {
            r->answered = true;
            r->granted = yes;
        }
    });
    return request;
}

bool PermissionRequest::Done() {
    if (finished)
        return true;
    const double now = engine::Time::unscaledTime();
    bool end = answered;
    if (!end) {
        if (!engine::Application::isFocused()) {
            focusLost = true;
            // Losing focus again restarts the grace time: back at 10.0 and lost at 10.2, the wait
            // no longer ends at 10.5 but half a second after the next return.
            focusBackAt = -1;
        } else if (focusLost && focusBackAt < 0) {
            focusBackAt = now;
        }
        end = (focusBackAt >= 0 && now - focusBackAt >= kFocusGraceSeconds) ||
              now - startedAt >= kTimeoutSeconds;
    }
    if (!end)
        return false;
    finished = true;
    // The system's word counts: an answer may come without the grant held
    // (or the other way round, when the player granted it in the settings).
    granted = RuntimePermissions::Instance().IsGranted(permission) || (answered && granted);
    return true;
}

} // namespace platform
