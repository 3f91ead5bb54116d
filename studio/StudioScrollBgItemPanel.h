#pragma once

#include "studio/StudioScrollBaseItemPanel.h"

// An entry of the backgrounds tab: it always shows the background itself,
// never the framed thumbnail, brought to 170 on its long side.
class StudioScrollBgItemPanel : public StudioScrollBaseItemPanel {
    WENDLE_COMPONENT(StudioScrollBgItemPanel)
public:
    void ResizeThumImg() override;

    // The entry size of a background of pixel size `native`: one larger than
    // 170 on its long side is brought to 170 there, keeping its shape
    // (backgrounds are tall; a wide or square one must not spill over its
    // neighbours either); smaller ones keep their size.
    static engine::Vector2 FittedBgSize(engine::Vector2 native);
};
