#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class Image;
class RectTransform;
} // namespace engine
struct StudioItemData;

// One entry of a studio tab page: the item's picture on a normal or locked
// backing, with the ad mark while locked. A tap places an available item on
// the stage, or offers a locked one for a rewarded ad and places it once the
// ad has paid out. Entries are pooled by their page: made once, hidden and
// reused, never destroyed while the studio lives.
class StudioScrollBaseItemPanel : public engine::Behaviour {
    WENDLE_COMPONENT(StudioScrollBaseItemPanel)
public:
    // The side of the box an entry's picture is sized into, and the least
    // side a tiny square picture is given.
    static constexpr float kThumBox = 170;
    static constexpr float kThumMin = 40;

    engine::Ref<engine::RectTransform> rectTr;
    // The item offered: a catalogue item (shared, read-only), or a doll
    // entry's own record.
    const StudioItemData* studioItemData = nullptr;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> bgImg;
    std::string normalBgSprite = "art/UI/Frame/cell_normal";
    std::string lockBgSprite = "art/UI/Frame/cell_locked";
    engine::Ref<engine::Image> thumImg;
    engine::Ref<engine::GameObject> adIconObj;
    bool resized = false;
    bool itemOwn = false;

    virtual void InitPanel();
    virtual void ActivePanel(bool _b);
    virtual void SetData(const StudioItemData& _item);
    virtual void ResizeThumImg();
    virtual void UpdatePanel();
    virtual void OnClickedBtn();

    // The size of an entry picture of pixel size `native` with no framed
    // thumbnail: a square is at most 170 and at least 40 on a side; a wide
    // or tall picture is brought to 170 on its long side, keeping its shape;
    // pictures within 170 keep their size.
    static engine::Vector2 FittedThumSize(engine::Vector2 native);
    // Places an item on the stage through the studio's command.
    static void PlaceOnStage(const StudioItemData& _item);
    // Opens the dress-up editor on a doll slot (the next free one for a new
    // doll), straight, without the fade.
    static void OpenEditor(int slot);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // The locked item's offer: the watch-ad popup, then a rewarded ad; the
    // unlock is stored before anything is redrawn, then the entry loses its
    // ad mark, celebrates, and the item is placed.
    void OfferUnlock(const StudioItemData& _item);
    // The unlock's celebration on this entry (the reward sound alone when
    // the entry is not on screen).
    void Celebrate();
    // Shows the ad mark and the backing for the availability in itemOwn.
    void ShowAvailability();
};
