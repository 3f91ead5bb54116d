#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "ui/CallbackResult.h"

#include <memory>
#include <string>

class GalleryImageLoader;
namespace engine {
class Image;
class Texture;
} // namespace engine

// A picture element that shows a photo the player picked from the gallery
// or dropped onto the window (on the studio's stage, behind everything
// placed; it is not part of the stored composition). Any answer of its
// loader, also to a pick another element started, shows that photo or none.
class LocalPathImage : public engine::Behaviour {
    WENDLE_COMPONENT(LocalPathImage)
public:
    // A load this element started has not been answered yet.
    bool isImageLoading = false;
    engine::UiEvent<> OnImageLoadEvent;
    engine::UiEvent<> OnImageLoadFailEvent;
    engine::Ref<GalleryImageLoader> galleryImageLoader;
    engine::Ref<engine::Image> targetImage;

    void Awake() override;
    void OnDestroy() override;

    // Picks a photo from the gallery and shows it.
    void LoadImage();
    // Loads and shows the photo at `path`.
    void LoadImage(const std::string& path);

    const std::string& Path() const { return path; }
    engine::Image* TargetImage() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnResult(CallbackResult result, const std::shared_ptr<engine::Texture>& texture,
                  const std::string& file);
    void Subscribe();

    std::string path;
    int subscription = 0;
    engine::Ref<GalleryImageLoader> subscribedTo;
};
