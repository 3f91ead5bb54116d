/*
 * Edits one UTF-8 string in which the caret and the selection anchor are counted in characters and
 * turned into byte offsets only where the string is cut or measured. Focus is normally changed
 * through the event system, which calls back into OnSelect and OnDeselect; those switch text input
 * on and off. While the field is focused, Update applies the frame's typed text, then its keys,
 * and Refresh copies the result to the label, the placeholder and the marks. An IME composition is
 * only shown, and stays out of the content until it arrives as typed text.
 */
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

// UTF-8 bytes after the first of a character have the top bits 10, so counting the other bytes
// counts characters.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int CountChars(const std::string& s) {
    return static_cast<int>(
        std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// Byte offset of the character at `index` (clamped to the end).
size_t ByteOf(const std::string& s, int index) {
    // In "éa" index 1 gives byte 2, because é takes bytes 0 and 1. An index that is never met,
    // past the end or negative, gives the size.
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
    // Equal text fires no event, so a listener that writes the same value back from onValueChanged
    // does not loop.
    if (value == content)
        return;
    content = std::move(value);
    // Any selection collapses; the caret keeps its index unless the new text is shorter.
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
    // A field can be selected yet unfocused, for example when it was not interactable at the time
    // OnSelect came. Focusing it then takes a direct call.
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
    onFocus.Invoke();
}

void InputField::OnDeselect() {
    if (!focused)
        return;
    // Cleared before Refresh, which then drops an unfinished composition from the label and hides
    // the marks. Calls on an unfocused field have returned above, so onEndEdit fires once for each
    // edit.
    focused = false;
    Input::SetTextInputActive(false);
    Refresh();
    onEndEdit.Invoke(content);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

// Ends a running edit, so that text input does not stay on for a disabled field.
void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::EraseSelection() {
    // The caret may be on either side of the anchor, depending on how the selection was made.
    int a = std::min(caret, anchor), b = std::max(caret, anchor);
    if (a == b)
        return;
    content.erase(ByteOf(content, a), ByteOf(content, b) - ByteOf(content, a));
    caret = anchor = a;
}

void InputField::Insert(const std::string& utf8) {
    // The selection goes first so that its characters free room under the limit: with a limit of
    // 5, "hello" with two characters selected leaves 3, and two new ones fit. What exceeds the
    // room is dropped.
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
    // Typed text goes in before the keys are handled, so a Backspace in the same frame erases from
    // the new text.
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
                // Selects the one character before the caret, so that EraseSelection removes all
                // its bytes.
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
            // With a selection, Left only collapses it to its left end: caret 5 and anchor 2 both
            // become 2. Without one the caret steps back by one, stopping at 0. Right mirrors
            // this.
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
        // Erasing shortens the text, and the next key in the same frame needs the new length as
        // its bound.
        length = CountChars(content);
    }
    // The caret is on for the first half of each second since blinkStart. Restarting the clock on
    // an edit or a move keeps it visible while the user types.
    bool blinkOn = std::fmod(Time::unscaledTime() - blinkStart, 1.0) < 0.5;
    bool changed = content != before;
    if (changed || moved)
        blinkStart = Time::unscaledTime();
    // A composition is placed again every frame (best fit may have resized
    // the text it is drawn in), and once more when it ends (also when the
    // IME cancels it, committing nothing).
    bool composing =
        !Input::compositionString().empty() || Input::compositionString() != shownComposition ||
        Input::compositionCursor() != shownCursor || Input::compositionSelected() != shownSelected;
    // An idle field is refreshed only when the blink flips, not in every frame.
    if (changed || moved || composing || (caretImage && caretImage->enabled() != blinkOn))
        Refresh();
    if (changed)
        onValueChanged.Invoke(content);
}

// Needs a label, since the mark becomes its child. An anchorMax of {0, 1} stretches the mark over
// the label's height, as for the caret; {0, 0} ties it to the bottom left corner, as for the
// underlines. Raycasts are off so that the mark does not take the pointer from the field.
Image* InputField::Mark(Ref<Image>& slot, const char* name, Vector2 anchorMax) {
    if (!slot) {
        Text* t = label.Get();
        GameObject* go = GameObject::Create(name, &t->gameObject());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, anchorMax);
        rt->SetPivot({0, anchorMax.y > 0 ? 0.5f : 0.0f});
        auto* img = go->AddComponent<Image>();
        img->SetRaycastTarget(false);
        slot = img;
    }
    return slot.Get();
}

void InputField::Refresh() {
    Text* t = label.Get();
    // While composing, the IME's text shows at the caret, underlined as
    // editors do, with the IME's own cursor inside it.
    const std::string composition = focused ? Input::compositionString() : std::string();
    // Remembered before the early returns below, as Update compares these with the IME's state to
    // see whether a redraw is due.
    shownComposition = composition;
    shownCursor = focused ? Input::compositionCursor() : 0;
    shownSelected = focused ? Input::compositionSelected() : 0;
    const size_t at = ByteOf(content, caret);
    std::string shown = content;
    shown.insert(at, composition);
    if (t)
        t->SetText(shown);
    // Tests the shown text, so the placeholder also gives way to a composition while the content
    // is still empty.
    if (Graphic* p = placeholder.Get())
        p->SetEnabled(shown.empty());
    if (t == nullptr || !IsAttached())
        return;
    const Rect r = t->rectTransform().rect();
    const float size = static_cast<float>(t->appliedFontSize());

    Image* img = Mark(caretImage, "Caret", {0, 1});
    bool blinkOn = std::fmod(Time::unscaledTime() - blinkStart, 1.0) < 0.5;
    img->SetEnabled(focused && blinkOn);
    if (!focused) {
        // The caret and the underlines show only while the field is typed
        // into: nothing to measure or place (a studio opens with hundreds
        // of bubbles).
        for (Ref<Image>* mark : {&compositionLine, &selectedLine})
            if (Image* line = mark->Get())
                line->SetEnabled(false);
        return;
    }
    img->SetColor(t->color());
    // The composition is inserted at the caret, so the IME's cursor counts from there. With no
    // composition this is the caret itself.
    const size_t caretBytes = at + ByteOf(composition, shownCursor);
    // The height of 0 is relative to the stretched anchors, so the caret is as tall as the label.
    img->rectTransform().SetSizeDelta({std::max(2.0f, size / 12.0f), 0});
    img->rectTransform().SetAnchoredPosition({t->SpanRect(caretBytes, caretBytes).box.x - r.x, 0});

    // The composed text is underlined thinly; the clause the IME has
    // selected (being converted) thickly.
    const int selectedFrom = std::clamp(shownCursor, 0, CountChars(composition));
    const int selectedTo = std::clamp(shownCursor + shownSelected, 0, CountChars(composition));
    struct Line {
        Ref<Image>& slot;
        const char* name;
        size_t from, to;
        float thickness;
    } lines[] = {
        {compositionLine, "Composition", at, at + composition.size(), std::max(3.0f, size / 14)},
        {selectedLine, "CompositionSelected", at + ByteOf(composition, selectedFrom),
         at + ByteOf(composition, selectedTo), std::max(6.0f, size / 7)},
    };
    for (Line& line : lines) {
        // An empty range makes no image, but one made earlier must go on to be switched off.
        if (line.from == line.to && !line.slot)
            continue;
        Image* mark = Mark(line.slot, line.name, {0, 0});
        mark->SetEnabled(line.from < line.to);
        mark->SetColor(t->color());
        Text::Span span = t->SpanRect(line.from, line.to);
        // Just under the baseline, in the room the descenders use.
        float top = span.baseline - std::max(1.0f, size / 16);
        // The mark's pivot is its bottom edge, hence the thickness is taken off the top. At font
        // size 32 the composition line is 3 thick and starts 2 below the baseline, so its bottom
        // lies 5 below.
        mark->rectTransform().SetSizeDelta({span.box.width, line.thickness});
        mark->rectTransform().SetAnchoredPosition({span.box.x - r.x, top - line.thickness - r.y});
    }
}

// Mark makes an image only for an empty slot, so the slots made on demand must be mapped along
// with the label they sit under.
void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    label = map.Map(label);
    placeholder = map.Map(placeholder);
    caretImage = map.Map(caretImage);
    compositionLine = map.Map(compositionLine);
    selectedLine = map.Map(selectedLine);
}

} // namespace engine
