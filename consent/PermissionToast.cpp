/*
 * Puts a message on the strip and takes it off again with a single timed routine.
 */
#include "consent/PermissionToast.h"

#include "engine/ui/Text.h"

namespace Kestro::Content {

void PermissionToast::OnToast(const std::string& message) {
    if (text)
        text->SetText(message);
    // Shown anew: hidden, then shown, with the wait started again.
    if (bubble) {
        bubble->SetActive(false);
        bubble->SetActive(true);
    }
    // A wait left running would cut the new text short: started one second earlier, it would hide
    // this text after 1.175 seconds.
    if (hideRoutine)
        StopCoroutine(hideRoutine);
    hideRoutine = StartCoroutine(HideLater());
}

bool PermissionToast::IsShowing() const {
    return bubble && bubble->activeInHierarchy();
}

engine::Routine PermissionToast::HideLater() {
    co_await engine::Seconds(kShowSeconds);
    if (bubble)
        bubble->SetActive(false);
}

} // namespace Kestro::Content
