#pragma once

#include "catalog/StudioEnums.h"
#include "catalog/StudioItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "userdata/UserStudioObjectData.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class InputField;
class RectTransform;
} // namespace engine

// One object on the studio stage: the background, a placed doll, a sticker
// or a speech bubble. It shows one item (`studioItemData`) and shares its
// saved record (`userStudioObjectData`) with the composition list. Objects
// are pooled by their display canvas: hidden and reused, never destroyed
// while the scene lives.
//
// Stage coordinates are canvas units (reference pixels) of the stage
// container, from its centre, y up; an object's position is its anchored
// position there.
class StudioObject : public engine::Behaviour, public engine::IPointerDownHandler {
    WENDLE_COMPONENT(StudioObject)
public:
    engine::Ref<engine::RectTransform> rectTr;
    // Set on each template in the layout; the background sets `bg` itself.
    StudioObjectType type = StudioObjectType::sticker;
    // The catalogue item (shared, read-only), or the object's own doll item.
    const StudioItemData* studioItemData = nullptr;
    std::shared_ptr<UserStudioObjectData> userStudioObjectData;
    // The picture element showing the item.
    engine::Ref<engine::Image> objImg;
    // A press on the object (wired on each template by the scene content
    // to the studio's command; copies carry it).
    std::function<void(StudioObject&)> onPressed;

    // In slot order.
    virtual void InitObj();
    virtual void ActiveObj(bool _b);
    virtual void SetData(const StudioItemData* _item, std::shared_ptr<UserStudioObjectData> _data);
    void OnPointerDown(engine::PointerEventData& e) override;
    virtual void UpdatePanel() {}
    virtual void OnSelect();
    virtual void RemoveObj() {}

    bool IsShown() const;
    engine::Vector2 StagePosition() const;
    void SetStagePosition(engine::Vector2 position);
    // What the composition records of this object now.
    StudioObjectPose Pose() const;
    // A doll object keeps its own item record (its picture is the doll's).
    void SetOwnItem(StudioItemData item);
    const StudioItemData* OwnItem() const { return ownItem.get(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    std::shared_ptr<StudioItemData> ownItem;
};

// The single background: never selected, dragged or deleted.
class StudioObjectBg : public StudioObject {
    WENDLE_COMPONENT(StudioObjectBg)
public:
    // The drawing surface the background fills.
    engine::Ref<engine::RectTransform> canvanRectTr;

    void InitObj() override;
    void SetData(const StudioItemData* _item, std::shared_ptr<UserStudioObjectData> _data) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    // Full surface for a square picture, else full width with the aspect kept.
    void Fit();
    void RemapReferences(const engine::CloneMap& map) override;
};

class StudioObjectCharacter : public StudioObject {
    WENDLE_COMPONENT(StudioObjectCharacter)
};

class StudioObjectSticker : public StudioObject {
    WENDLE_COMPONENT(StudioObjectSticker)
};

// A speech bubble with a one-line text the player types; the text is stored
// in the record's `addInfo` when an edit ends. The text is shown as typed:
// never read as markup or a format.
class StudioObjectSpeechbubble : public StudioObject {
    WENDLE_COMPONENT(StudioObjectSpeechbubble)
public:
    engine::Ref<engine::InputField> inputField;
    // An edit of the text ended, with the text as typed (wired like
    // onPressed).
    std::function<void(StudioObjectSpeechbubble&, const std::string&)> onTextEdited;
    // The player tapped into the text: the bubble is the object last touched
    // (wired like onPressed).
    std::function<void(StudioObjectSpeechbubble&)> onTextFocused;

    void UpdatePanel() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnClickedInputField();
    void EndInputField();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound = false;
};
