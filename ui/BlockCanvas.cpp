/*
 * Opens the panel first and then sets its message; a canvas without a text object still opens.
 */
#include "ui/BlockCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void BlockCanvas::ShowUpPanel(const std::string& _str) {
    ShowAndPopIn();
    if (block_text)
        block_text->SetText(_str);
}

void BlockCanvas::RemapReferences(const engine::CloneMap& map) {
    PopUpPanelCanvas::RemapReferences(map);
    block_text = map.Map(block_text);
}
