#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class Image;
class Text;

// A one-line text entry. A tap focuses it (SDL text input starts, so an IME
// can compose Korean or Japanese; the composition shows at the caret,
// underlined, with the IME's cursor and its selected clause drawn thicker,
// until committed); typed text goes in at the caret, up to characterLimit
// characters (0: no limit). Backspace, Delete, Left, Right, Home, End move
// and erase; Ctrl+A selects all and typing replaces the selection. Return or
// a tap elsewhere ends the edit (onEndEdit); every change fires
// onValueChanged. The placeholder shows while the text is empty.
class InputField : public Selectable, public ISelectHandler, public IPointerClickHandler {
    WENDLE_COMPONENT(InputField)
public:
    const std::string& text() const { return content; }
    // Sets the text (cut to the limit) without focusing.
    void SetText(std::string value);
    int characterLimit = 0;
    void SetTextComponent(Text* t);
    void SetPlaceholder(Graphic* g);
    Text* textComponent() const { return label.Get(); }
    bool isFocused() const { return focused; }
    // Caret and selection anchor as character indices.
    int caretPosition() const { return caret; }
    int selectionAnchor() const { return anchor; }
    void ActivateInputField();
    void DeactivateInputField();
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    // The field was focused (a tap or ActivateInputField).
    UiEvent<> onFocus;

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Insert(const std::string& utf8);
    void EraseSelection();
    void Refresh();
    // A mark drawn over the text (caret, underline), made on first use.
    Image* Mark(Ref<Image>& slot, const char* name, Vector2 anchorMax);
    std::string content;
    int caret = 0, anchor = 0;
    bool focused = false;
    Ref<Text> label;
    Ref<Graphic> placeholder;
    // The caret drawn while focused (made on demand as a child image).
    Ref<Image> caretImage;
    // The IME composition's underline and its selected clause's.
    Ref<Image> compositionLine;
    Ref<Image> selectedLine;
    // The composition as last drawn.
    std::string shownComposition;
    int shownCursor = 0, shownSelected = 0;
    double blinkStart = 0;
};

} // namespace engine
