/*
 * Ties the update notice to one stored flag per app version. CheckUpdateNotice only reads the flag
 * and the clock; OpenUpdateNotice does not ask again, so the caller has to check first. The flag
 * is written through the canvas's onRewarded hook, so a notice that never calls it stays due.
 */
#include "title/UpdateNoticeMgr.h"

#include "catalog/LocalLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "title/UpdateNoticeCanvas.h"
#include "ui/StoreNotice.h"

#include <fmt/format.h>

void UpdateNoticeMgr::RemapReferences(const engine::CloneMap& map) {
    updateNoticeCanvas = map.Map(updateNoticeCanvas);
}

void UpdateNoticeMgr::InitMgr() {
    if (updateNoticeCanvas)
        updateNoticeCanvas->InitCanvas();
}

// With appVersion "7" the key is CHECK_UPDATE_NOTICE_7_IDX, so another version finds no flag of
// its own and counts as unseen.
std::string UpdateNoticeMgr::FlagKey() const {
    return fmt::format(fmt::runtime(CHECK_UPDATE_NOTICE_IDX),
                       appVersion.empty() ? engine::Application::version() : appVersion);
}

bool UpdateNoticeMgr::CheckUpdateNotice() const {
    if (!haveUpdateNotice)
        return false;
    if (LocalLoader::Instance().GetBool(FlagKey(), false))
        return false;
    // Shown until midnight at the start of the end day (that instant included).
    const engine::DateTime end = engine::DateTime::FromParts(year, month, day);
    return engine::WallClock::Now().ms <= end.ms;
}

void UpdateNoticeMgr::OpenUpdateNotice(std::function<void()> callback) {
    UpdateNoticeCanvas* canvas = updateNoticeCanvas.Get();
    if (!canvas) {
        engine::Log::Error("[UpdateNoticeMgr.OpenUpdateNotice] the scene has no notice; the "
                           "title goes on without it");
        if (callback)
            callback();
        return;
    }
    // Built now and captured by value, so the hook needs nothing from this manager when it runs
    // later.
    const std::string key = FlagKey();
    canvas->onRewarded = [key] {
        engine::WriteResult stored = LocalLoader::Instance().SetBool(key, true);
        if (!stored) {
            engine::Log::Error("[UpdateNoticeMgr] the notice could not be marked as seen; it "
                               "shows again at the next start");
            StoreNotice::Tell(stored);
        }
    };
    canvas->OpenCanvas(std::move(callback));
}
