/*
 * Asks a gallery loader for a photo and puts the answer into a target image. Both LoadImage forms
 * make sure a listener is registered and raise isImageLoading; OnResult lowers it, swaps the
 * sprite or hides the image, and fires the matching event. The listener id is kept with the loader
 * it came from, so OnDestroy removes it from the right one.
 */
#include "studio/LocalPathImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/GalleryImageLoader.h"

using namespace engine;

void LocalPathImage::Awake() {
    Subscribe();
}

// Runs again before each load because the loader may be assigned after Awake; a non-zero id
// prevents a second listener.
void LocalPathImage::Subscribe() {
    if (subscription != 0 || !galleryImageLoader)
        return;
    Ref<LocalPathImage> self(this);
    subscribedTo = galleryImageLoader;
    subscription = galleryImageLoader->bringImageWithPathCallback.AddListener(
        [self](CallbackResult r, std::shared_ptr<Texture> t, const std::string& file) {
            if (self)
                self->OnResult(r, t, file);
        });
}

void LocalPathImage::OnDestroy() {
    if (subscription != 0 && subscribedTo)
        subscribedTo->bringImageWithPathCallback.RemoveListener(subscription);
    subscription = 0;
}

Image* LocalPathImage::TargetImage() const {
    return targetImage.Get();
}

void LocalPathImage::LoadImage() {
    Subscribe();
    if (isImageLoading || !galleryImageLoader)
        return;
    // Set before the call, so an answer that arrives inside it still lowers the flag.
    isImageLoading = true;
    galleryImageLoader->OnClickedBringImagePath();
}

void LocalPathImage::LoadImage(const std::string& file) {
    Subscribe();
    if (isImageLoading || !galleryImageLoader)
        return;
    isImageLoading = true;
    galleryImageLoader->CallbackImageFromGallery(file);
}

void LocalPathImage::OnResult(CallbackResult result, const std::shared_ptr<Texture>& texture,
                              const std::string& file) {
    isImageLoading = false;
    Image* target = targetImage.Get();
    // An empty file name or a texture with a zero side counts as failure even on SUCCESS; path
    // then keeps the last good photo.
    if (result == CallbackResult::SUCCESS && !file.empty() && texture && texture->width() > 0 &&
        texture->height() > 0) {
        Log::Info("{}: Success", gameObject().name);
        path = file;
        if (target) {
            const float w = static_cast<float>(texture->width());
            const float h = static_cast<float>(texture->height());
            // The earlier photo's picture goes with its sprite.
            target->SetSprite(Sprite::Create(texture, {0, 0, w, h}, {0, 0}, 100, {}, "Photo"));
            target->rectTransform().SetSizeDelta({w, h});
            target->gameObject().SetActive(true);
        }
        OnImageLoadEvent.Invoke();
        return;
    }
    Log::Info("{}: Fail", gameObject().name);
    if (target) {
        target->SetSprite(std::shared_ptr<Sprite>());
        target->gameObject().SetActive(false);
    }
    OnImageLoadFailEvent.Invoke();
}

void LocalPathImage::RemapReferences(const CloneMap& map) {
    galleryImageLoader = map.Map(galleryImageLoader);
    targetImage = map.Map(targetImage);
    // A copied id would belong to the original's listener, so the copy starts unsubscribed and
    // registers for itself.
    subscription = 0;
    subscribedTo.Reset();
}
