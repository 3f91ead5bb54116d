/*
 * Looks up the page's address once at start and opens it on each click.
 */
#include "title/SNSLinkBtn.h"

#include "audio/SoundManager.h"
#include "engine/ui/Button.h"
#include "title/OutboundLink.h"

void SNSLinkBtn::Start() {
    // An address already set takes precedence; the page name only fills an empty one.
    if (url.empty() && !pageName.empty())
        url = OutboundLink::Address(pageName);
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClickedLinkBtn(); });
}

void SNSLinkBtn::OnClickedLinkBtn() {
    SoundManager::Instance()->PlaySFX("click");
    OutboundLink::Open(url);
}
