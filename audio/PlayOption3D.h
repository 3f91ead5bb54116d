#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"

namespace Vantorra::Core::Audio {

// Where and how an effect sounds in 3D. The all-zero value `Empty` stands for
// "no option given", which plays with the default option instead.
struct PlayOption3D {
    engine::Vector3 WorldPosition;
    float SpatialBlend = 0;
    float DopplerLevel = 0;
    int Spread = 0; // degrees
    engine::AudioRolloffMode RolloffMode = engine::AudioRolloffMode::Logarithmic;
    float MinDistance = 0;
    float MaxDistance = 0;

    static const PlayOption3D Empty;

    // At the origin, 2D, Doppler 1, no spread, logarithmic from 1 to 500.
    static PlayOption3D GenerateDefaultOption() {
        PlayOption3D option;
        option.DopplerLevel = 1;
        option.MinDistance = 1;
        option.MaxDistance = 500;
        return option;
    }

    bool operator==(const PlayOption3D&) const = default;
};

inline const PlayOption3D PlayOption3D::Empty{};

} // namespace Vantorra::Core::Audio
