// The catalogue documents and the built settings assets: any text either
// builds a catalogue or stops with JsonReadError, never anything worse; a
// built catalogue reads back from its asset form the same.
#include "FuzzSupport.h"
#include "catalog/ColorSetting.h"
#include "catalog/CustomSetting.h"
#include "catalog/JsonReader.h"
#include "catalog/StudioSetting.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = FuzzText(data, size);
    // The two dress-up documents are split at the first NUL.
    size_t cut = text.find('\0');
    std::string_view first = text.substr(0, cut);
    std::string_view second = cut == std::string_view::npos ? "[]" : text.substr(cut + 1);
    try {
        CustomSetting custom;
        custom.LoadData(first, second);
        CustomSetting back = CustomSetting::FromAssetJson(custom.ToAssetJson());
        FUZZ_CHECK(back.customItemDatas.size() == custom.customItemDatas.size());
        FUZZ_CHECK(back.ToAssetJson() == custom.ToAssetJson());
    } catch (const JsonReadError&) {
    }
    try {
        ColorSetting colors;
        colors.LoadData(first, second);
        FUZZ_CHECK(ColorSetting::FromAssetJson(colors.ToAssetJson()).colorInfos.size() ==
                   colors.colorInfos.size());
    } catch (const JsonReadError&) {
    }
    try {
        StudioSetting studio;
        studio.LoadData(text);
        FUZZ_CHECK(StudioSetting::FromAssetJson(studio.ToAssetJson()).ToAssetJson() ==
                   studio.ToAssetJson());
    } catch (const JsonReadError&) {
    }
    // The asset readers face their own input too.
    try {
        CustomSetting::FromAssetJson(text);
    } catch (const JsonReadError&) {
    }
    try {
        StudioSetting::FromAssetJson(text);
    } catch (const JsonReadError&) {
    }
    try {
        ColorSetting::FromAssetJson(text);
    } catch (const JsonReadError&) {
    }
    return 0;
}
