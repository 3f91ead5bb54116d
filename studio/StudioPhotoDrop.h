#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LocalPathImage;

// Files the player drops onto the window while the studio is open. A PNG
// the game saved, carrying what it shows, brings that back (`tryImport`
// hears the file's bytes, read off the main thread, and answers true when
// it took them); any other picture becomes the stage's photo.
class StudioPhotoDrop : public engine::Behaviour {
    WENDLE_COMPONENT(StudioPhotoDrop)
public:
    engine::Ref<LocalPathImage> photo;
    std::function<bool(const std::vector<uint8_t>& png)> tryImport;

    void OnEnable() override;
    void OnDisable() override;
    // What a drop does (the listener calls it).
    bool OnDropped(const std::string& path);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Handle(std::string path);
    int listener = 0;
};

// The studio screen's photo button: picks a photo for the stage.
class StudioPhotoBtn : public engine::Behaviour {
    WENDLE_COMPONENT(StudioPhotoBtn)
public:
    engine::Ref<LocalPathImage> photo;
    void Start() override;
    void OnClick();
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound = false;
};
