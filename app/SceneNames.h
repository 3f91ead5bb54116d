#pragma once

// The scenes of the build. Names match without regard to case ("Custom" and
// "custom" are one scene; "fade" is unloaded as "Fade").
namespace SceneNames {
inline constexpr int kBootIndex = 0;
inline constexpr int kSplashIndex = 1;
inline constexpr const char* kBoot = "Boot";
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kStudio = "Studio";
inline constexpr const char* kCustom = "Custom";
inline constexpr const char* kFade = "fade";
} // namespace SceneNames
