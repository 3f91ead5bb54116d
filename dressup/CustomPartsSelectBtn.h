#pragma once

#include "catalog/CatalogEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
} // namespace engine
struct CustomItemData;
struct CustomPartsInfo;
class UserCharacterState;

// One cell of the item grid: the item's framed thumbnail on a normal,
// selected (worn) or locked background, with an ad badge while locked. A tap
// puts the item on, takes a worn one off, or offers to unlock a locked one
// for a rewarded ad. Its look is recomputed from the doll and the ownership
// store at every refresh; only isSelected and isOwn of the last refresh
// decide what the next tap does.
class CustomPartsSelectBtn : public engine::Behaviour {
    WENDLE_COMPONENT(CustomPartsSelectBtn)
public:
    static constexpr float kInitSize = 175;
    // The thumbnail box.
    engine::Vector2 initSize{kInitSize, kInitSize};

    const CustomItemData* customItemData = nullptr;
    const CustomPartsInfo* customPartsInfo = nullptr;
    bool isSelected = false;
    bool isOwn = false;
    // Wired by the scene content on the grid's template, so every copy has
    // them: what a tap does (the editor's CustomMgr::TapItem, given the
    // item, whether it is worn and whether it is owned), and the doll being
    // edited, whose worn items are marked.
    std::function<void(const CustomItemData&, bool worn, bool owned)> onTap;
    std::function<UserCharacterState*()> editedDoll;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> bgImage;
    std::string bgNormalSprite = "art/UI/Frame/cell_normal";
    std::string bgSelectedSprite = "art/UI/Frame/cell_selected";
    std::string bgLockedSprite = "art/UI/Frame/cell_locked";
    engine::Ref<engine::Image> adIconImg;
    engine::Ref<engine::Image> thumImg;
    engine::Ref<engine::Image> partSubImg;

    void SetCustomPartsInfo(const CustomPartsInfo* _info);
    void SetCustomItemData(const CustomItemData& _cItemData);
    void UpdateBtn();
    // A tap: onTap with what this cell shows.
    void OnClick();
    void ResizeThum();
    void ResizeImage();

    // The aspect-keeping fit of a thumbnail of native size `native` into the
    // 175 box: a wide picture gets width 175, a tall one height 170; one
    // within 175 on its long side keeps its size.
    static engine::Vector2 FittedThumSize(engine::Vector2 native);

    // Which background is shown (for tests and the tree).
    enum class Background { normal, selected, locked };
    Background background() const { return shownBackground; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowBackground(Background b);
    Background shownBackground = Background::normal;
    bool bound = false;
};
