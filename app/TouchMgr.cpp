/*
 * Moves the effect object to each new press and then fires its animation trigger. Start looks up
 * the player on that object unless one was already assigned.
 */
#include "app/TouchMgr.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void TouchMgr::Start() {
    if (touchTr && !touchAnim)
        touchAnim = touchTr->GetComponent<AnimationPlayer>();
}

void TouchMgr::Update() {
    if (!Input::GetPointerDown() || !touchTr)
        return;
    Vector2 screen = Input::pointerPosition();
    auto* rect = touchTr->GetComponent<RectTransform>();
    GameObject* parent = touchTr->parent();
    auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    Vector2 local;
    if (rect && parentRect && parentRect->ScreenPointToLocal(screen, local)) {
        // UI layout owns a rectangle's position: move its anchored position so
        // the pivot lands on the pointer.
        Rect pr = parentRect->rect();
        // Anchored positions count from the anchor, not from the parent's pivot. With a parent
        // rect from x = -540 and 1080 wide, an anchorMin of 0 gives -540, so a local x of 100
        // becomes 640.
        Vector2 anchor{pr.x + pr.width * rect->anchorMin().x,
                       pr.y + pr.height * rect->anchorMin().y};
        rect->SetAnchoredPosition(local - anchor);
    } else {
        // Without UI rectangles, or when the point cannot be converted, the screen position is
        // used directly.
        touchTr->transform().SetPosition({screen.x, screen.y, 0});
    }
    if (touchAnim)
        touchAnim->SetTrigger("active");
}
