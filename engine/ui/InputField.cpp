#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int CountChars(const std::string& s) {
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// Byte offset of the character at `index` (clamped to the end).
size_t ByteOf(const std::string& s, int index) {
    size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            if (n == index)
                return i;
            ++n;
        }
        ++i;
    }
    return s.size();
}

// The first `chars` characters of a UTF-8 string.
std::string Head(const std::string& s, int chars) {
    return s.substr(0, ByteOf(s, chars));
}

} // namespace

void InputField::SetText(std::string value) {
    if (characterLimit > 0 && CountChars(value) > characterLimit)
        value = Head(value, characterLimit);
    if (value == content)
        return;
    content = std::move(value);
    caret = anchor = std::min(caret, CountChars(content));
    Refresh();
    onValueChanged.Invoke(content);
}

void InputField::SetTextComponent(Text* t) {
    label = t;
    Refresh();
}
void InputField::SetPlaceholder(Graphic* g) {
    placeholder = g;
    Refresh();
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    if (EventSystem::currentSelected() != &gameObject())
        EventSystem::SetSelected(&gameObject()); // calls OnSelect
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (EventSystem::currentSelected() == &gameObject())
        EventSystem::SetSelected(nullptr); // calls OnDeselect
    else
        OnDeselect();
}

void InputField::OnSelect() {
    if (focused || !IsInteractable())
        return;
    focused = true;
    caret = anchor = CountChars(content);
    blinkStart = Time::unscaledTime();
    Input::SetTextInputActive(true);
    Refresh();
}

void InputField::OnDeselect() {
    if (!focused)
        return;
    focused = false;
    Input::SetTextInputActive(false);
    Refresh();
    onEndEdit.Invoke(content);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::EraseSelection() {
    int a = std::min(caret, anchor), b = std::max(caret, anchor);
    if (a == b)
        return;
    content.erase(ByteOf(content, a), ByteOf(content, b) - ByteOf(content, a));
    caret = anchor = a;
}

void InputField::Insert(const std::string& utf8) {
    EraseSelection();
    std::string add = utf8;
    if (characterLimit > 0)
        add = Head(add, std::max(0, characterLimit - CountChars(content)));
    content.insert(ByteOf(content, caret), add);
    caret = anchor = caret + CountChars(add);
}

void InputField::Update() {
    // A field left focused under a popup that came up takes no typing.
    if (!focused || !EventSystem::ReachesInput(&gameObject()))
        return;
    std::string before = content;
    bool moved = false;
    if (!Input::inputString().empty())
        Insert(Input::inputString());
    int length = CountChars(content);
    for (const KeyPress& k : Input::keysPressed()) {
        bool ctrl = (k.mods & KMOD_CTRL) != 0;
        switch (k.key) {
        case SDLK_BACKSPACE:
            if (caret != anchor)
                EraseSelection();
            else if (caret > 0) {
                anchor = caret - 1;
                EraseSelection();
            }
            break;
        case SDLK_DELETE:
            if (caret != anchor)
                EraseSelection();
            else if (caret < length) {
                anchor = caret + 1;
                EraseSelection();
            }
            break;
        case SDLK_LEFT:
            caret = anchor = std::max(0, std::min(caret, anchor) - (caret == anchor ? 1 : 0));
            moved = true;
            break;
        case SDLK_RIGHT:
            caret = anchor = std::min(length, std::max(caret, anchor) + (caret == anchor ? 1 : 0));
            moved = true;
            break;
        case SDLK_HOME:
            caret = anchor = 0;
            moved = true;
            break;
        case SDLK_END:
            caret = anchor = length;
            moved = true;
            break;
        case SDLK_a:
            if (ctrl) {
                anchor = 0;
                caret = length;
                moved = true;
            }
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            DeactivateInputField();
            return;
        default:
            break;
        }
        length = CountChars(content);
    }
    bool blinkOn = std::fmod(Time::unscaledTime() - blinkStart, 1.0) < 0.5;
    bool changed = content != before;
    if (changed || moved)
        blinkStart = Time::unscaledTime();
    if (changed || moved || !Input::compositionString().empty() ||
        (caretImage && caretImage->enabled() != blinkOn))
        Refresh();
    if (changed)
        onValueChanged.Invoke(content);
}

void InputField::Refresh() {
    Text* t = label.Get();
    // While composing, the IME's text shows at the caret.
    std::string shown = content;
    if (focused && !Input::compositionString().empty())
        shown.insert(ByteOf(content, caret), Input::compositionString());
    if (t)
        t->SetText(shown);
    if (Graphic* p = placeholder.Get())
        p->SetEnabled(shown.empty());
    if (t == nullptr || !IsAttached())
        return;
    if (!caretImage) {
        GameObject* go = GameObject::Create("Caret", &t->gameObject());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 1});
        rt->SetPivot({0, 0.5f});
        auto* img = go->AddComponent<Image>();
        img->SetRaycastTarget(false);
        caretImage = img;
    }
    Image* img = caretImage.Get();
    bool blinkOn = std::fmod(Time::unscaledTime() - blinkStart, 1.0) < 0.5;
    img->SetEnabled(focused && blinkOn);
    img->SetColor(t->color());
    auto& rt = img->rectTransform();
    size_t caretBytes = ByteOf(shown, caret) + (focused ? Input::compositionString().size() : 0);
    float x = t->PrefixWidth(std::min(caretBytes, shown.size()));
    rt.SetSizeDelta({std::max(2.0f, t->fontSize() / 12.0f), 0});
    rt.SetAnchoredPosition({x, 0});
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    label = map.Map(label);
    placeholder = map.Map(placeholder);
    caretImage = map.Map(caretImage);
}

} // namespace engine
