#include "app/GameQuit.h"

#include "audio/SoundManager.h"
#include "catalog/LocalLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "ui/LanguageManager.h"
#include "ui/PopUpBaseCanvas.h"
#include "ui/PopUpMgr.h"
#include "userdata/core/User.h"

namespace GameQuit {

namespace {
bool asking = false;
}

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
    popups->ShowUpPopup(PopUpType::yes_or_no,
                        LanguageManager::TranslateLanguage("popup_quitgame_contents"),
                        [answered = std::move(answered)](CallbackResult result) {
                            asking = false;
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
