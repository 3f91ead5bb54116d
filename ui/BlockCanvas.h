#pragma once

#include "ui/PopUpPanelCanvas.h"

namespace engine {
class Text;
}

// A message that covers the screen while something runs (an ad loading, a
// gift arriving). It has no button and ignores the back key: it stays until
// the caller closes it.
class BlockCanvas : public PopUpPanelCanvas {
    WENDLE_COMPONENT(BlockCanvas)
public:
    engine::Ref<engine::Text> block_text;

    using PopUpBaseCanvas::ShowUpPanel;
    void ShowUpPanel(const std::string& _str) override;
    void RemapReferences(const engine::CloneMap& map) override;
};
