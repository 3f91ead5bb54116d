/*
 * Swaps one button for two: Start hooks the tap on its own object's button, and OnClick hides
 * SNSButon and shows the others, skipping unset ones.
 */
#include "title/TitleSnsOpenBtn.h"

#include "audio/SoundManager.h"
#include "engine/ui/Button.h"

void TitleSnsOpenBtn::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClick(); });
}

void TitleSnsOpenBtn::OnClick() {
    SoundManager::Instance()->PlaySFX("click");
    if (SNSButon)
        SNSButon->SetActive(false);
    if (TwitterButon)
        TwitterButon->SetActive(true);
    if (InstaButon)
        InstaButon->SetActive(true);
}
