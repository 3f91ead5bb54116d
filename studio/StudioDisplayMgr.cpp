#include "studio/StudioDisplayMgr.h"

#include "catalog/LocalLoader.h"
#include "catalog/StoredList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "studio/StudioDisplayCanvas.h"
#include "userdata/UserCharacterLoader.h"
#include "userdata/UserStudioLoader.h"

#include <algorithm>
#include <set>

void StudioBaseDisplayMgr::InitMgr() {
    if (!displayCanvas)
        return;
    displayCanvas->SetTypes(studioObjectTypes);
    displayCanvas->InitCanvas();
}

void StudioBaseDisplayMgr::UpdateMgr() {
    if (displayCanvas)
        displayCanvas->UpdateCanvas();
}

StudioObject* StudioBaseDisplayMgr::AddItem(const StudioItemData& _item) {
    return displayCanvas ? displayCanvas->AddItem(_item) : nullptr;
}

StudioObject* StudioBaseDisplayMgr::AddItem(const StudioItemData& _item,
                                            const UserCharacterState& _doll) {
    return displayCanvas ? displayCanvas->AddItem(_item, _doll) : nullptr;
}

StudioObject* StudioBaseDisplayMgr::AddItem(const std::shared_ptr<UserStudioObjectData>& _record) {
    return displayCanvas ? displayCanvas->AddItem(_record) : nullptr;
}

void StudioBaseDisplayMgr::RemoveAll() {
    if (displayCanvas)
        displayCanvas->RemoveAll();
}

bool StudioBaseDisplayMgr::Handles(StudioObjectType type) const {
    return std::find(studioObjectTypes.begin(), studioObjectTypes.end(), type) !=
           studioObjectTypes.end();
}

void StudioBaseDisplayMgr::RemapReferences(const engine::CloneMap& map) {
    displayCanvas = map.Map(displayCanvas);
}

void StudioObjectDisplayMgr::InitMgr() {
    UserCharacterLoader& dolls = UserCharacterLoader::Instance();
    UserStudioLoader& studio = UserStudioLoader::Instance();
    if (dolls.LoadFailed()) {
        // The dolls are missing only because their text could not be read:
        // their placements stay for when it can be.
        engine::Log::Warning("[StudioObjectDisplayMgr] InitMgr: the saved dolls could not be "
                             "read; doll placements are kept");
    } else {
        std::set<int> orphans;
        for (const UserStudioObjectData* r :
             studio.GetStudioObjectDatas(StudioObjectType::character)) {
            auto slot = r->addInfo ? StoredList::ParseDecimal(*r->addInfo) : std::nullopt;
            if (slot && !dolls.GetUserCharacterState(*slot))
                orphans.insert(*slot);
        }
        if (!orphans.empty()) {
            // Placements of dolls that are not saved (the doll list was
            // damaged on an earlier start and its text moved to a backup, or
            // a delete did not finish): the composition as it stands is
            // kept under a backup key first, so the placements stay with
            // the dolls' copy and come back with it. Without that copy
            // nothing is taken out.
            std::string kept =
                LocalLoader::Instance().KeepBackup(UserStudioLoader::USER_STUDIO_OBJECT_DATA_IDX,
                                                   studio.BuildUserStudioObjectDataText());
            if (kept.empty()) {
                engine::Log::Error("[StudioObjectDisplayMgr] InitMgr: placements of {} dolls that "
                                   "are not saved are kept: no copy of the composition could be "
                                   "made",
                                   orphans.size());
            } else {
                for (int slot : orphans)
                    studio.RemoveChar(slot);
                // Stored now, so the next start does not copy it again.
                studio.SaveUserStudioObjectData();
                engine::Log::Warning("[StudioObjectDisplayMgr] InitMgr: placements of {} dolls "
                                     "that are not saved were taken off the stage; the "
                                     "composition with them is kept under '{}'",
                                     orphans.size(), kept);
            }
        }
    }
    StudioBaseDisplayMgr::InitMgr();
}
