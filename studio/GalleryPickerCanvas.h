#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"
#include "platform/gallery/Gallery.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

// The desktop's photo picker, in the game: the pictures of the player's
// pictures folder (the game's own album first, newest first) as
// thumbnails, made one at a time off the main thread and let go when the
// picker closes. A tap on one picks it; the close button or Esc cancels.
// A blocking screen while it is up.
class GalleryPickerCanvas : public engine::Behaviour {
    WENDLE_COMPONENT(GalleryPickerCanvas)
public:
    static constexpr size_t kMostPictures = 60;
    static constexpr int kThumbnailSide = 300;

    // Where the cells go, and the cell every one is copied from (a button
    // whose child "Thum" shows the picture).
    engine::Ref<engine::RectTransform> listTr;
    engine::Ref<engine::GameObject> cellTemplate;
    engine::Ref<engine::Text> folderText;
    engine::Ref<engine::Text> emptyText;
    engine::Ref<engine::Button> closeBtn;
    // The album listed first (the game's name).
    std::string album = "wendle";

    // Shows the pictures; `onPicked` hears the chosen file, or an empty path
    // when the player cancels. Once.
    void Open(std::function<void(const std::string&)> onPicked);
    void Cancel();
    void Pick(size_t index);
    bool IsOpen() const;
    // Thumbnails shown so far (tests).
    int thumbnailsShown() const { return shown; }
    const std::vector<platform::GalleryPicture>& Listed() const { return pictures; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine LoadThumbnails(int generation);
    engine::GameObject* Cell(size_t index);
    void Close(const std::string& path);
    void ReleaseThumbnails();

    std::vector<platform::GalleryPicture> pictures;
    std::vector<engine::Ref<engine::GameObject>> cells;
    std::function<void(const std::string&)> answer;
    engine::BlockingScreenSlot blocking;
    int generation = 0;
    int shown = 0;
    bool bound = false;
};
