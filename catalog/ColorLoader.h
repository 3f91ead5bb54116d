#pragma once

#include "catalog/ColorSetting.h"

// The process-wide access to the colour tables. The first use loads
// "Setting/ColorSetting"; the tables never change afterwards.
class ColorLoader {
public:
    static ColorLoader& Instance();

    // The colour at position `_idx`; the first colour when `_idx` is not
    // inside the table (also when negative); none when the table is empty,
    // in which case callers use white.
    const ColrInfo* GetColorInfo(int _idx) const;
    const ColrInfo* GetSkinColorInfo(int _idx) const;
    // The same lookups as colours, white when the table is empty.
    engine::Color GetColor(int _idx) const;
    engine::Color GetSkinColor(int _idx) const;

    const ColorSetting& GetColorSetting() const { return setting; }
    void SetColorSetting(ColorSetting value) { setting = std::move(value); }
    void Load();

private:
    ColorLoader() = default;
    ColorSetting setting;
};
