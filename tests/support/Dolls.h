#pragma once

#include "catalog/CustomLoader.h"
#include "userdata/UserCharacterLoader.h"

namespace testing_support {

// A record wearing one item of every part type (the first that is neither
// the default nor a take-off entry; two on a multi-item part type), ignoring
// the exclusions: the heaviest doll to draw. Needs the catalogue loaded.
inline UserCharacterState FullyDressed() {
    UserCharacterState state;
    for (int t = 0; t < static_cast<int>(CustomPartsType::count); ++t) {
        auto type = static_cast<CustomPartsType>(t);
        UserCharacterCustomItemState& record = state.GetUserCustomCharacterState(type);
        record.keys.clear();
        int taken = 0;
        for (const CustomItemData* item : CustomLoader::Instance().GetCustomItemDatas(type)) {
            if (item->isReset || item->isDefault)
                continue;
            record.keys.push_back(item->key);
            if (!CustomLoader::Instance().GetCustomPartsInfo(type)->isMultiParts || ++taken == 2)
                break;
        }
    }
    return state;
}

} // namespace testing_support
