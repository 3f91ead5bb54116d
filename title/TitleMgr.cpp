#include "title/TitleMgr.h"

void TitleMgr::Awake() {
    if (!instance)
        instance = this;
}

void TitleMgr::Start() {
    // The title's gates (consent, thumbnails, update notice, age check) run
    // here before the start button shows; with none of them yet in the
    // build, the button shows at once.
    if (startBtnObj)
        startBtnObj->SetActive(true);
}
