#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>

class UpdateNoticeCanvas;

// Decides whether this build's update notice is due and opens it: a build
// that carries a notice shows it once per app version, until the start of
// its end day. Whether there is a notice and its end date are scene content.
class UpdateNoticeMgr : public engine::Behaviour {
    WENDLE_COMPONENT(UpdateNoticeMgr)
public:
    // The stored flag, "{0}" replaced by the app version.
    static constexpr const char* CHECK_UPDATE_NOTICE_IDX = "CHECK_UPDATE_NOTICE_{0}_IDX";

    engine::Ref<UpdateNoticeCanvas> updateNoticeCanvas;
    bool haveUpdateNotice = false;
    // From the start of this day on the notice is no longer shown.
    int year = 0, month = 0, day = 0;
    // The version the flag is stored for; empty: the running app's.
    std::string appVersion;

    void InitMgr();
    bool CheckUpdateNotice() const;
    void OpenUpdateNotice(std::function<void()> callback);
    // The key of the flag for the current version.
    std::string FlagKey() const;
    void RemapReferences(const engine::CloneMap& map) override;
};
