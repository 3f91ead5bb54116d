/*
 * Decides whether the age screen is needed and remembers a pass in the player store. StartCheckAge
 * either runs the caller's action at once or fills the screen with years and hands it that action;
 * the screen comes back through OpenAgreeTerm for the last question.
 */
#include "consent/CheckAgeMgr.h"

#include "catalog/LocalLoader.h"
#include "consent/AgeRule.h"
#include "consent/AgreeAgeTermCanvas.h"
#include "consent/CheckAgeCanvas.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/WallClock.h"
#include "ui/StoreNotice.h"

void CheckAgeMgr::Awake() {
    if (!instance)
        instance = this;
}

void CheckAgeMgr::Start() {
    InitMgr();
}

void CheckAgeMgr::RemapReferences(const engine::CloneMap& map) {
    ageCanvas = map.Map(ageCanvas);
    termCanvas = map.Map(termCanvas);
}

// Called from both Start and StartCheckAge, whichever comes first; the flag keeps the screens from
// being initialised twice.
void CheckAgeMgr::InitMgr() {
    if (initialised)
        return;
    initialised = true;
    if (ageCanvas)
        ageCanvas->InitCanvas();
    if (termCanvas)
        termCanvas->InitCanvas();
}

bool CheckAgeMgr::HasPassed() {
    return LocalLoader::Instance().GetBool(CHECK_AGE_STATE, false);
}

void CheckAgeMgr::StartCheckAge(std::function<void()> callback) {
    // A request in the frame the scene was made comes before Start.
    InitMgr();
    // The caller's action runs before the pass is stored, so a failed write does not hold the
    // player up: it is logged and told, and the game goes on.
    auto pass = [callback = std::move(callback)] {
        if (callback)
            callback();
        engine::WriteResult stored = LocalLoader::Instance().SetBool(CHECK_AGE_STATE, true);
        if (!stored) {
            engine::Log::Error("[CheckAgeMgr.StartCheckAge] the pass could not be stored; the "
                               "check is shown again at the next start");
            StoreNotice::Tell(stored);
        }
    };
    if (HasPassed()) {
        if (ageCanvas)
            ageCanvas->ActiveCanvas(false);
        pass();
        return;
    }
    slotStrs = AgeRule::YearEntries(engine::WallClock::Now().year());
    CheckAgeCanvas* canvas = ageCanvas.Get();
    // Without a screen the check stays unpassed: `callback` is not run and nothing is stored.
    if (canvas == nullptr) {
        engine::Log::Error("[CheckAgeMgr.StartCheckAge] the scene has no age screen");
        return;
    }
    canvas->ActiveCanvas(false);
    canvas->ActiveCanvas(true);
    // The wheel fills its rows through a listener added in InitCanvas, which is why InitMgr has to
    // run before this.
    canvas->SetData(slotStrs);
    canvas->StartCheckAge(pass);
}

void CheckAgeMgr::OpenAgreeTerm(ResultCallback callback) {
    if (termCanvas)
        termCanvas->OpenAgreeAgeTerm(std::move(callback));
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(CheckAgeMgr::ResetStatics);
