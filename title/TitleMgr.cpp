#include "title/TitleMgr.h"

#include "audio/SoundManager.h"

void TitleMgr::Awake() {
    if (!instance)
        instance = this;
}

void TitleMgr::Start() {
    SoundManager::Instance()->PlayBGM("bgm", true, true, 0);
    // The title's gates (consent, thumbnails, update notice, age check) run
    // here before the start button shows; with none of them yet in the
    // build, the button shows at once.
    if (startBtnObj)
        startBtnObj->SetActive(true);
}
