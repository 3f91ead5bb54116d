/*
 * Fills one entry of the doll list from a saved doll and passes taps on its three buttons to
 * callbacks. InitPanel wires the buttons once, SetUserCharacterState puts a doll in and
 * ReleaseDoll takes it out. The listeners look up the doll at the moment of the tap, so an entry
 * can be given another doll without being wired again.
 */
#include "studio/StudioScrollCharacterItemPanel.h"

#include "catalog/StudioItemData.h"
#include "character/UserCharacterState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// The button calls `action` with the entry's doll, while it has one.
void Bind(engine::Button* button, StudioScrollCharacterItemPanel& entry,
          const StudioScrollCharacterItemPanel::DollAction& action) {
    if (!button)
        return;
    // A copy of the template carries the template's listeners: start clean.
    button->onClick.RemoveAllListeners();
    // Both captures are references: `action` is a member of the entry, so a callback assigned
    // after InitPanel is still found. The entry must therefore outlive the listener and stay at
    // the same address.
    button->onClick.AddListener([&entry, &action] {
        if (action && entry.userCharacterState)
            action(entry.userCharacterState);
    });
}

} // namespace

StudioScrollCharacterItemPanel::StudioScrollCharacterItemPanel() {
    NewItemRecord();
}

// The doll is not copied, so a copy starts without one. The button and text references still point
// at the source's children until RemapReferences runs.
StudioScrollCharacterItemPanel::StudioScrollCharacterItemPanel(
    const StudioScrollCharacterItemPanel& other)
    : StudioScrollBaseItemPanel(other), nameText(other.nameText), editBtn(other.editBtn),
      setNameBtn(other.setNameBtn), removeBtn(other.removeBtn), onEdit(other.onEdit),
      onRename(other.onRename), onRemove(other.onRemove) {
    // Every entry holds its own record, never the template's.
    NewItemRecord();
}

void StudioScrollCharacterItemPanel::NewItemRecord() {
    characterItemData = std::make_shared<StudioItemData>();
    characterItemData->type = StudioObjectType::character;
    characterItemData->menuCategory = StudioMenuCategory::character;
    // The base works on the same record through this pointer, so the two members have to be
    // replaced together.
    studioItemData = characterItemData.get();
}

void StudioScrollCharacterItemPanel::InitPanel() {
    StudioScrollBaseItemPanel::InitPanel();
    Bind(editBtn.Get(), *this, onEdit);
    Bind(setNameBtn.Get(), *this, onRename);
    Bind(removeBtn.Get(), *this, onRemove);
}

// The fresh record has no picture, so SetUserCharacterState has to run afterwards to fill it in.
void StudioScrollCharacterItemPanel::UpdatePanel() {
    NewItemRecord();
}

std::string StudioScrollCharacterItemPanel::DisplayName(const UserCharacterState& _doll) {
    // Shown as typed: a name is never read as markup or a format.
    if (!_doll.name.empty())
        return _doll.name;
    return "Character #" + std::to_string(_doll.idx);
}

void StudioScrollCharacterItemPanel::SetUserCharacterState(
    std::shared_ptr<UserCharacterState> _doll) {
    userCharacterState = std::move(_doll);
    // Without a doll the buttons do nothing; clearing the record's picture and the object's name
    // is left to ReleaseDoll.
    if (!userCharacterState)
        return;
    const UserCharacterState& doll = *userCharacterState;
    characterItemData->picture = doll.charSprite;
    gameObject().name = "Doll_" + std::to_string(doll.idx);
    if (thumImg) {
        // A doll whose picture is not made yet shows a soft silhouette.
        if (doll.charSprite)
            thumImg->SetSprite(doll.charSprite);
        else
            thumImg->SetSprite(kNoPictureSprite);
        // The colour is set in both cases because entries are reused: full white undoes the half
        // opacity left by an earlier silhouette.
        thumImg->SetColor(doll.charSprite ? engine::Color::White() : engine::Color(1, 1, 1, 0.5f));
    }
    if (nameText)
        nameText->SetText(DisplayName(doll));
}

void StudioScrollCharacterItemPanel::ReleaseDoll() {
    userCharacterState.reset();
    characterItemData->picture.reset();
    gameObject().name = "FreeDollEntry";
    ActivePanel(false);
}

void StudioScrollCharacterItemPanel::RemapReferences(const engine::CloneMap& map) {
    StudioScrollBaseItemPanel::RemapReferences(map);
    nameText = map.Map(nameText);
    editBtn = map.Map(editBtn);
    setNameBtn = map.Map(setNameBtn);
    removeBtn = map.Map(removeBtn);
}
