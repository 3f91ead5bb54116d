/*
 * Puts an item's picture on a pooled stage object, ties it to its saved record, and hands presses
 * and text edits to callbacks. InitObj comes first, since it finds the rect that the position
 * calls need, and leaves the object hidden; SetData then gives it item and record but does not
 * show it. The background differs: it shows itself in InitObj, ignores presses and refits after
 * each SetData. The speech bubble adds a text field whose listeners are attached in Awake.
 */
#include "studio/StudioObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "ui/HoverUIMgr.h"

#include <cmath>

using engine::Vector2;

void StudioObject::InitObj() {
    rectTr = gameObject().GetComponent<engine::RectTransform>();
    ActiveObj(false);
}

void StudioObject::ActiveObj(bool _b) {
    gameObject().SetActive(_b);
}

bool StudioObject::IsShown() const {
    // Reads the object's own flag, so it stays true while only a parent is hidden.
    return gameObject().activeSelf();
}

void StudioObject::SetData(const StudioItemData* _item,
                           std::shared_ptr<UserStudioObjectData> _data) {
    studioItemData = _item;
    userStudioObjectData = std::move(_data);
    if (!objImg || !_item)
        return;
    // A ready picture wins over a sprite name; with neither, the null sprite clears what a reused
    // object showed before.
    if (_item->picture)
        objImg->SetSprite(_item->picture);
    else if (!_item->sprite.empty())
        objImg->SetSprite(_item->sprite);
    else
        objImg->SetSprite(std::shared_ptr<engine::Sprite>());
    // Stickers come at their own size; dolls and bubbles keep the template's.
    if (_item->type == StudioObjectType::sticker && objImg->sprite())
        objImg->SetNativeSize();
}

void StudioObject::OnPointerDown(engine::PointerEventData&) {
    // A finger on a scrolling list is not also a press on the stage below.
    if (HoverUIMgr* hover = HoverUIMgr::Instance(); hover && hover->hovered)
        return;
    OnSelect();
}

void StudioObject::OnSelect() {
    if (onPressed)
        onPressed(*this);
}

Vector2 StudioObject::StagePosition() const {
    return rectTr ? rectTr->anchoredPosition() : Vector2{};
}

void StudioObject::SetStagePosition(Vector2 position) {
    if (rectTr)
        rectTr->SetAnchoredPosition(position);
}

StudioObjectPose StudioObject::Pose() const {
    const engine::Transform& t = gameObject().transform();
    Vector2 p = StagePosition();
    // The index counts within the current parent, so an object held on the drag layer reports its
    // place there, not on the stage.
    return {{p.x, p.y, 0}, t.localEulerAngles(), t.localScale(), t.GetSiblingIndex()};
}

void StudioObject::SetOwnItem(StudioItemData item) {
    // studioItemData is not switched here, and it may still point to the own item being replaced,
    // so SetData has to follow with OwnItem().
    ownItem = std::make_shared<StudioItemData>(std::move(item));
}

void StudioObject::RemapReferences(const engine::CloneMap& map) {
    rectTr = map.Map(rectTr);
    objImg = map.Map(objImg);
    // A copy shows nothing until it is given its own data.
    ownItem.reset();
    studioItemData = nullptr;
    userStudioObjectData.reset();
}

// --- background -------------------------------------------------------------

void StudioObjectBg::InitObj() {
    StudioObject::InitObj();
    if (!canvanRectTr)
        if (engine::GameObject* parent = gameObject().parent())
            canvanRectTr = parent->GetComponent<engine::RectTransform>();
    ActiveObj(true);
    type = StudioObjectType::bg;
}

void StudioObjectBg::SetData(const StudioItemData* _item,
                             std::shared_ptr<UserStudioObjectData> _data) {
    StudioObject::SetData(_item, std::move(_data));
    Fit();
}

void StudioObjectBg::OnPointerDown(engine::PointerEventData&) {}

void StudioObjectBg::Fit() {
    if (!objImg || !objImg->sprite() || !canvanRectTr)
        return;
    // Back to the picture's own size first, or the ratio below would be taken from the previous
    // fit.
    objImg->SetNativeSize();
    Vector2 own = objImg->rectTransform().sizeDelta();
    Vector2 surface = canvanRectTr->size();
    if (own.x <= 0 || own.y <= 0)
        return;
    // On a 1080 by 1920 surface an 800 by 600 picture becomes 1080 by 810, while a 400 by 400 one
    // is stretched to the full 1080 by 1920. The tolerance is relative to the longer side.
    if (std::fabs(own.x - own.y) < 1e-4f * std::max(own.x, own.y))
        objImg->rectTransform().SetSizeDelta(surface);
    else
        objImg->rectTransform().SetSizeDelta({surface.x, own.y * surface.x / own.x});
}

void StudioObjectBg::RemapReferences(const engine::CloneMap& map) {
    StudioObject::RemapReferences(map);
    canvanRectTr = map.Map(canvanRectTr);
}

// --- speech bubble ----------------------------------------------------------

void StudioObjectSpeechbubble::Awake() {
    if (bound || !inputField)
        return;
    bound = true;
    inputField->onEndEdit.AddListener([this](const std::string&) { EndInputField(); });
    inputField->onFocus.AddListener([this] {
        if (onTextFocused && userStudioObjectData)
            onTextFocused(*this);
    });
}

void StudioObjectSpeechbubble::UpdatePanel() {
    if (!inputField)
        return;
    const UserStudioObjectData* record = userStudioObjectData.get();
    // With no record or no stored text the field is emptied, so a reused bubble loses its former
    // text.
    inputField->SetText(record && record->addInfo ? *record->addInfo : std::string());
}

void StudioObjectSpeechbubble::OnPointerDown(engine::PointerEventData&) {
    OnSelect();
}

void StudioObjectSpeechbubble::OnClickedInputField() {
    engine::Log::Info("[StudioObjectSpeechbubble] OnClickedInputField");
}

void StudioObjectSpeechbubble::EndInputField() {
    if (!inputField || !userStudioObjectData)
        return;
    if (onTextEdited)
        onTextEdited(*this, inputField->text());
}

void StudioObjectSpeechbubble::RemapReferences(const engine::CloneMap& map) {
    StudioObject::RemapReferences(map);
    inputField = map.Map(inputField);
    // The listeners capture the object that bound them, so a copy has to attach its own in Awake;
    // a copied true would make it skip that.
    bound = false;
}
