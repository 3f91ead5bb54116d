/*
 * Keeps a button's enabled state in step with a command that is not always possible. Create
 * attaches the component and fills in its functions, Start hooks up the click, and Update then
 * asks for availability every frame. A click runs the command and refreshes the button at once.
 */
#include "ui/HistoryBtn.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UiFactory.h"

HistoryBtn* HistoryBtn::Create(engine::GameObject* parent, const std::string& name,
                               std::string_view sprite, engine::Vector2 position,
                               engine::Vector2 size, std::function<bool()> command,
                               std::function<bool()> available) {
    engine::Button* button = UiFactory::MakeButton(parent, name, sprite, position, size);
    auto* btn = button->gameObject().AddComponent<HistoryBtn>();
    btn->button = button;
    btn->command = std::move(command);
    btn->available = std::move(available);
    return btn;
}

void HistoryBtn::Start() {
    if (!button)
        button = gameObject().GetComponent<engine::Button>();
    // The flag keeps a repeated Start from adding a second listener, which would run the command
    // twice per tap.
    if (button && !bound) {
        bound = true;
        button->onClick.AddListener([this] { OnClickedBtn(); });
    }
    UpdateBtn();
}

void HistoryBtn::Update() {
    UpdateBtn();
}

void HistoryBtn::UpdateBtn() {
    bool can = available && available();
    // Changed only when it changes: an idle frame stays free.
    if (button && button->interactable() != can)
        button->SetInteractable(can);
}

void HistoryBtn::OnClickedBtn() {
    // Asked again at the click, since the answer may have changed after the last Update.
    if (!available || !available() || !command)
        return;
    SoundManager::Instance()->PlaySFX("click");
    command();
    UpdateBtn();
}

void HistoryBtn::RemapReferences(const engine::CloneMap& map) {
    button = map.Map(button);
}
