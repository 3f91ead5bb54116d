#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One numbered colour of a colour table; `idx` is the number written in the
// document, lookups go by position instead.
struct ColrInfo {
    int32_t idx = 0;
    engine::Color color;
};

// The colour catalogue asset ("Setting/ColorSetting"): the dye colours and
// the skin tones, each in document order. Built from "Data/ColorInfo" and
// "Data/SkinColorInfo" at build time.
class ColorSetting {
public:
    std::vector<ColrInfo> colorInfos;
    std::vector<ColrInfo> skinColorInfos;

    // Throws JsonReadError naming the document and record when unusable.
    void LoadData(std::string_view colorInfoText, std::string_view skinColorInfoText);
    std::string ToAssetJson() const;
    static ColorSetting FromAssetJson(std::string_view text);
};
