/*
 * Passes each popup request to the canvas registered for its kind. The ShowUpPopup overloads
 * differ only in what they hand on: each finds the canvas through GetPopUpBaseCanvas, calls
 * ShowUpPanel with the same arguments and returns the canvas, or null when none matches. The
 * lookup also initialises the canvas, so a request may come before Start. Awake claims the shared
 * instance, and only the manager that holds it reports the store's trouble.
 */
#include "ui/PopUpMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "ui/PopUpBaseCanvas.h"
#include "ui/StoreNotice.h"

// A second manager leaves a live one in place and still serves callers that hold it directly.
void PopUpMgr::Awake() {
    if (!instance)
        instance = this;
}

void PopUpMgr::Start() {
    // Empty entries are skipped. A canvas already requested has been through EnsureInitialised in
    // GetPopUpBaseCanvas, so that call has to bear repeating.
    for (auto& canvas : popUpCanvases)
        if (canvas)
            canvas->EnsureInitialised();
    // The store's trouble found at start reaches the player in the first
    // scene that can show it.
    if (instance.Get() == this)
        StoreNotice::TellStartProblems();
}

void PopUpMgr::RemapReferences(const engine::CloneMap& map) {
    // The loop takes references so that the mapped canvases are written back into the vector.
    for (auto& canvas : popUpCanvases)
        canvas = map.Map(canvas);
}

// The scan stops at the first filled entry of the kind: with notice canvases at index 1 and 4, the
// one at 1 gets every request.
PopUpBaseCanvas* PopUpMgr::GetPopUpBaseCanvas(PopUpType _type) {
    for (auto& canvas : popUpCanvases)
        if (canvas && canvas->type == _type) {
            // A request in the frame the scene was made comes before this
            // manager's Start: the canvas starts hidden first, then shows.
            canvas->EnsureInitialised();
            return canvas.Get();
        }
    // Callers read null as "not shown"; StoreNotice relies on it to log the text instead.
    return nullptr;
}

// Uses the same lookup as showing, so closing a popup that was never shown initialises it first.
// No result is passed along.
void PopUpMgr::ClosePopUp(PopUpType _pType) {
    if (PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_pType))
        canvas->ActiveCanvas(false);
}

PopUpBaseCanvas* PopUpMgr::ShowUpPopup(PopUpType _type, const std::string& _str) {
    PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_type);
    if (canvas)
        canvas->ShowUpPanel(_str);
    return canvas;
}

// The callback is moved on only when a canvas exists. Without one it is dropped uncalled, so a
// caller waiting for an answer has to check for null.
PopUpBaseCanvas* PopUpMgr::ShowUpPopup(PopUpType _type, float _f, ResultCallback _eC) {
    PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_type);
    if (canvas)
        canvas->ShowUpPanel(_f, std::move(_eC));
    return canvas;
}

PopUpBaseCanvas* PopUpMgr::ShowUpPopup(PopUpType _type, const std::string& _str,
                                       ResultCallback _eC) {
    PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_type);
    if (canvas)
        canvas->ShowUpPanel(_str, std::move(_eC));
    return canvas;
}

PopUpBaseCanvas* PopUpMgr::ShowUpPopup(PopUpType _type, const std::string& _t,
                                       const std::string& _c, ResultCallback _eC) {
    PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_type);
    if (canvas)
        canvas->ShowUpPanel(_t, _c, std::move(_eC));
    return canvas;
}

PopUpBaseCanvas* PopUpMgr::ShowUpPopup(PopUpType _type, const std::string& _t,
                                       const std::string& _c) {
    PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_type);
    if (canvas)
        canvas->ShowUpPanel(_t, _c);
    return canvas;
}

PopUpBaseCanvas* PopUpMgr::ShowUpPopup(PopUpType _type, std::shared_ptr<engine::Sprite> _sprite,
                                       engine::Color _color, ResultCallback _eC) {
    PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_type);
    if (canvas)
        canvas->ShowUpPanel(std::move(_sprite), _color, std::move(_eC));
    return canvas;
}

PopUpBaseCanvas* PopUpMgr::ShowUpPopup(PopUpType _type, std::shared_ptr<engine::Sprite> _sprite,
                                       ResultCallback _eC) {
    PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_type);
    if (canvas)
        canvas->ShowUpPanel(std::move(_sprite), std::move(_eC));
    return canvas;
}

PopUpBaseCanvas* PopUpMgr::ShowUpPopup(PopUpType _type, const std::string& _t,
                                       TextResultCallback _eC) {
    PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_type);
    if (canvas)
        canvas->ShowUpPanel(_t, std::move(_eC));
    return canvas;
}

PopUpBaseCanvas* PopUpMgr::ShowUpPopup(PopUpType _type, const std::string& _t1,
                                       const std::string& _t2, TextResultCallback _eC) {
    PopUpBaseCanvas* canvas = GetPopUpBaseCanvas(_type);
    if (canvas)
        canvas->ShowUpPanel(_t1, _t2, std::move(_eC));
    return canvas;
}

// Tests start each case from a clean slot (the game itself never clears it).
WENDLE_RESET_WITH_WORLD(PopUpMgr::ResetStatics);
