/*
 * Keeps one ownership record per dress-up item key in memory and stores the whole list as JSON
 * text in the player store. The ownership check and the unlock both go through a lookup that
 * appends and saves an unowned record when the key is new, so even asking about an ad item can
 * write. The lookup hands out a reference into the list, and an unlock sets its flag there before
 * saving.
 */
#include "userdata/UserCustomLoader.h"

#include "catalog/CustomRecords.h"
#include "catalog/LocalLoader.h"
#include "catalog/StoredList.h"

UserCustomLoader& UserCustomLoader::Instance() {
    // The load is called on the new object itself, because going through Instance() here would
    // re-enter the initialisation of this same static.
    static UserCustomLoader* instance = [] {
        auto* loader = new UserCustomLoader();
        loader->LoadUserCustomItemState();
        return loader;
    }();
    return *instance;
}

std::deque<UserCustomItemState> UserCustomLoader::ParseItemStates(std::string_view text,
                                                                  StoredReadReport* report) {
    std::deque<UserCustomItemState> out;
    StoredReadReport r =
        StoredList::Read(text, USER_CUSTOM_ITEM_STATE_IDX,
                         "UserCustomLoader.LoadUserCustomItemState", [&](JsonRecordReader& rec) {
                             UserCustomItemState state;
                             state.key = rec.Text("key");
                             state.own = rec.Bool("own");
                             state.partsType = rec.Enum<CustomPartsType>("partsType");
                             out.push_back(std::move(state));
                         });
    if (report)
        *report = r;
    return out;
}

std::string UserCustomLoader::WriteItemStates(const std::deque<UserCustomItemState>& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& s : list)
        out.push_back({{"key", s.key}, {"own", s.own}, {"partsType", EnumName(s.partsType)}});
    return StoredList::Dump(out);
}

void UserCustomLoader::LoadUserCustomItemState() {
    userCustomItemStates.clear();
    std::string text = LocalLoader::Instance().GetStr(USER_CUSTOM_ITEM_STATE_IDX);
    // An empty text leaves the cleared list empty and is not treated as damage.
    if (text.empty())
        return;
    StoredReadReport report;
    userCustomItemStates = ParseItemStates(text, &report);
    StoredList::KeepIfDamaged(USER_CUSTOM_ITEM_STATE_IDX, text, report,
                              "UserCustomLoader.LoadUserCustomItemState");
}

engine::WriteResult UserCustomLoader::SaveUserCustomItemState() {
    return LocalLoader::Instance().SetStr(USER_CUSTOM_ITEM_STATE_IDX,
                                          WriteItemStates(userCustomItemStates));
}

UserCustomItemState& UserCustomLoader::GetUserCustomItemState(const CustomItemData& _cIData) {
    for (auto& s : userCustomItemStates)
        if (s.key == _cIData.key)
            return s;
    // Appending to a deque leaves references to its elements valid, so states handed out earlier
    // stay usable until a load replaces the list.
    userCustomItemStates.push_back({_cIData.partsType, _cIData.key, false});
    SaveUserCustomItemState();
    return userCustomItemStates.back();
}

bool UserCustomLoader::CheckOwn(const CustomItemData& _cItemData) {
    if (_cItemData.currency != Currency::ad)
        return true;
    return GetUserCustomItemState(_cItemData).own;
}

engine::WriteResult UserCustomLoader::AddCustomItem(const CustomItemData& _cItemData) {
    // For a new key the lookup has already saved own as false; the save below stores true, and its
    // result is the one answered.
    GetUserCustomItemState(_cItemData).own = true;
    return SaveUserCustomItemState();
}
