#pragma once

#include "studio/StudioScrollBaseItemPanel.h"

#include <memory>

namespace engine {
class Text;
}
class UserCharacterState;

// A saved doll's entry in the dolls tab: its picture (tap: place the doll),
// its name, and buttons to dress it up again, rename it and delete it; each
// goes to a callback the screen content wires to the studio's command. The
// entry keeps its own item record of type `character` for the stage.
class StudioScrollCharacterItemPanel : public StudioScrollBaseItemPanel {
    WENDLE_COMPONENT(StudioScrollCharacterItemPanel)
public:
    StudioScrollCharacterItemPanel();
    StudioScrollCharacterItemPanel(const StudioScrollCharacterItemPanel& other);

    engine::Ref<engine::Text> nameText;
    std::shared_ptr<UserCharacterState> userCharacterState;
    engine::Ref<engine::Button> editBtn;
    engine::Ref<engine::Button> setNameBtn;
    engine::Ref<engine::Button> removeBtn;
    // The edit, rename and delete buttons, with the entry's doll.
    using DollAction = std::function<void(std::shared_ptr<UserCharacterState>)>;
    DollAction onEdit, onRename, onRemove;

    void InitPanel() override;
    void UpdatePanel() override;

    void SetUserCharacterState(std::shared_ptr<UserCharacterState> _doll);
    // Hides the entry and lets its doll go: a free entry is named as free,
    // so no script or test finds it under a doll's name.
    void ReleaseDoll();

    // What the entry shows as the doll's name: the name as typed, or
    // "Character #" and the slot number when it has none.
    static std::string DisplayName(const UserCharacterState& _doll);
    // The title of the rename popup (the same in every language).
    static constexpr const char* kRenameTitle = "Change Name";
    static constexpr const char* kNoPictureSprite = "art/UI/StudioTab/character";

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // A fresh item record of type `character`, no key, no picture yet.
    void NewItemRecord();
    std::shared_ptr<StudioItemData> characterItemData;
};
