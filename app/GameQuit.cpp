#include "app/GameQuit.h"

#include "audio/SoundManager.h"
#include "catalog/LocalLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Canvas.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpBaseCanvas.h"
#include "ui/PopUpLayout.h"
#include "ui/PopUpMgr.h"
#include "userdata/core/User.h"

namespace GameQuit {

namespace {
bool asking = false;

// The quit question answers the player's own request (the quit button, the
// window's close button), so it is drawn over every screen and popup that
// may be up: the consent and age screens, the update notice, a waiting or
// loading cover. Only the toasts stay above it. The yes/no popup serves
// other questions too, so it goes back to its own place when answered.
constexpr int kQuestionSortOrder = PopUpLayout::kToastSortOrder - 5;

class RaisedQuestion {
public:
    explicit RaisedQuestion(PopUpBaseCanvas* question)
        : canvas(question->gameObject().GetComponent<engine::Canvas>()) {
        if (engine::Canvas* c = canvas.Get()) {
            before = c->sortOrder();
            c->SetSortOrder(kQuestionSortOrder);
        }
    }
    void Lower() const {
        if (engine::Canvas* c = canvas.Get())
            c->SetSortOrder(before);
    }

private:
    engine::Ref<engine::Canvas> canvas;
    int before = 0;
};
} // namespace

void FlushStores() {
    if (!Vantorra::Core::User::Save())
        engine::Log::Warning("[GameQuit.FlushStores] the profile could not be written");
    LocalLoader::Instance().Flush();
    engine::Prefs::Save();
    engine::Log::Flush();
}

void Quit() {
    engine::Log::Info("[GameQuit.Quit] the player ended the game");
    FlushStores();
    engine::Application::Quit(0);
}

bool IsAsking() {
    return asking;
}

void AskToQuit(std::function<void(bool quit)> answered) {
    PopUpMgr* popups = PopUpMgr::Instance();
    PopUpBaseCanvas* question = popups ? popups->GetPopUpBaseCanvas(PopUpType::yes_or_no) : nullptr;
    if (!question) {
        Quit();
        if (answered)
            answered(true);
        return;
    }
    asking = true;
    RaisedQuestion raised(question);
    popups->ShowUpPopup(PopUpType::yes_or_no,
                        LanguageManager::TranslateLanguage("popup_quitgame_contents"),
                        [answered = std::move(answered), raised](CallbackResult result) {
                            asking = false;
                            raised.Lower();
                            SoundManager::Instance()->PlaySFX("click");
                            const bool yes = result == CallbackResult::SUCCESS;
                            if (yes)
                                Quit();
                            else if (PopUpMgr* mgr = PopUpMgr::Instance())
                                mgr->ClosePopUp(PopUpType::yes_or_no);
                            if (answered)
                                answered(yes);
                        });
}

void InstallWindowCloseQuestion() {
    engine::Application::SetCloseRequestHandler([] {
        PopUpMgr* popups = PopUpMgr::Instance();
        PopUpBaseCanvas* question =
            popups ? popups->GetPopUpBaseCanvas(PopUpType::yes_or_no) : nullptr;
        // A second close while a question is up (this one or another) means
        // it: quit with everything written.
        if (!question || question->IsShown()) {
            asking = false;
            Quit();
            return true;
        }
        AskToQuit();
        return true;
    });
}

} // namespace GameQuit
