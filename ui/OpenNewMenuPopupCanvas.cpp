/*
 * Shows an icon at its own size and answers a callback when the player closes it.
 */
#include "ui/OpenNewMenuPopupCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void OpenNewMenuPopupCanvas::Awake() {
    if (closeBtn)
        closeBtn->onClick.AddListener([this] { OnClickedClose(); });
}

void OpenNewMenuPopupCanvas::RemapReferences(const engine::CloneMap& map) {
    PopUpPanelCanvas::RemapReferences(map);
    IconImg = map.Map(IconImg);
    closeBtn = map.Map(closeBtn);
}

void OpenNewMenuPopupCanvas::ShowUpPanel(std::shared_ptr<engine::Sprite> _sprite,
                                         ResultCallback _eCallback) {
    endCallback = std::move(_eCallback);
    ShowAndPopIn();
    if (IconImg) {
        // The sprite goes in first, because the native size is taken from it.
        IconImg->SetSprite(std::move(_sprite));
        IconImg->SetNativeSize();
    }
}

void OpenNewMenuPopupCanvas::OnClickedClose() {
    if (!IsShown())
        return;
    PlayClick();
    ResultCallback callback = std::move(endCallback);
    endCallback = nullptr;
    if (callback)
        callback(CallbackResult::SUCCESS);
    // The callback runs while the popup is still up. If it shows the popup again with a callback
    // of its own, endCallback is set once more and the popup stays open.
    if (!endCallback)
        ActiveCanvas(false);
}

bool OpenNewMenuPopupCanvas::OnBack() {
    OnClickedClose();
    return true;
}
