#pragma once

namespace engine {
class GameObject;
}
class LocalPathImage;
class StudioPhotoDrop;

// The studio's photo: the picture element on the stage (over the
// background, under everything placed) with its gallery loader, the
// desktop's picker screen, and the drop of picture files onto the window.
struct StudioPhotoParts {
    LocalPathImage* photo = nullptr;
    StudioPhotoDrop* drop = nullptr;
};
StudioPhotoParts BuildStudioPhoto(engine::GameObject* stage);
