#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "ui/CallbackResult.h"
#include "ui/PopUpType.h"

#include <memory>
#include <string>

namespace engine {
class RectTransform;
class Sprite;
} // namespace engine

// The base of every popup canvas PopUpMgr owns: one canvas object per kind,
// hidden until shown. It declares every form of ShowUpPanel; a canvas
// overrides the forms that suit it, and a form it does not answer shows
// nothing and never calls back. Texts arrive translated.
//
// While shown, a popup is a blocking screen of the event system: nothing
// under it hears taps, keys or the back key, and when it is the topmost the
// back key (Esc) is its alone: a closable popup answers as its close or no
// button does, the others swallow it. The toast alone blocks nothing.
class PopUpBaseCanvas : public engine::Behaviour {
public:
    PopUpType type = PopUpType::toast;
    engine::Ref<engine::RectTransform> rectTr;

    // Stores the canvas's rectangle and hides the canvas.
    virtual void InitCanvas();
    virtual void ActiveCanvas(bool _b);
    virtual void ShowUpPanel(float _f, ResultCallback _eCallback);
    virtual void ShowUpPanel(const std::string& _str);
    virtual void ShowUpPanel(int _cur);
    virtual void ShowUpPanel(const std::string& _title, const std::string& _content);
    virtual void ShowUpPanel(const std::string& _title, ResultCallback _eCallback);
    virtual void ShowUpPanel(std::shared_ptr<engine::Sprite> _sprite, engine::Color _color,
                             ResultCallback _eCallback);
    virtual void ShowUpPanel(std::shared_ptr<engine::Sprite> _sprite, ResultCallback _eCallback);
    virtual void ShowUpPanel(const std::string& _title, const std::string& _content,
                             ResultCallback _eCallback);
    virtual void ShowUpPanel(const std::string& _t1, const std::string& _t2,
                             TextResultCallback _eC);
    virtual void ShowUpPanel(const std::string& _title, TextResultCallback _eCallback);

    // Whether the canvas is on screen.
    bool IsShown() const;
    // InitCanvas once (the manager runs it at its start, or at the first
    // request when that comes earlier in the same frame).
    void EnsureInitialised();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The back key while this popup is the topmost (default: swallowed,
    // nothing happens); answers whether it did something.
    virtual bool OnBack() { return true; }
    // Whether the popup holds the player's input while shown.
    virtual bool BlocksInput() const { return true; }
    // Plays the effect "click".
    static void PlayClick();

private:
    bool initialised = false;
    engine::BlockingScreenSlot blocking;
};
