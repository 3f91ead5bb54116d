#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/CallbackResult.h"
#include "ui/PopUpType.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
class PopUpBaseCanvas;

// Every modal message of a scene goes through its PopUpMgr: it owns one
// canvas per popup kind and passes each request to the canvas of its kind.
// The first live manager is the instance (one of an unloaded scene does not
// count). Requests for a kind with no canvas do nothing and answer none.
class PopUpMgr : public engine::Behaviour {
    WENDLE_COMPONENT(PopUpMgr)
public:
    static PopUpMgr* Instance() { return instance.Get(); }

    // Set in the scene; at most one canvas per kind is used (the first).
    std::vector<engine::Ref<PopUpBaseCanvas>> popUpCanvases;

    PopUpBaseCanvas* ShowUpPopup(PopUpType _type, const std::string& _str);
    PopUpBaseCanvas* ShowUpPopup(PopUpType _type, float _f, ResultCallback _eC);
    PopUpBaseCanvas* ShowUpPopup(PopUpType _type, const std::string& _str, ResultCallback _eC);
    PopUpBaseCanvas* ShowUpPopup(PopUpType _type, const std::string& _t, const std::string& _c,
                                 ResultCallback _eC);
    PopUpBaseCanvas* ShowUpPopup(PopUpType _type, const std::string& _t, const std::string& _c);
    PopUpBaseCanvas* ShowUpPopup(PopUpType _type, std::shared_ptr<engine::Sprite> _sprite,
                                 engine::Color _color, ResultCallback _eC);
    PopUpBaseCanvas* ShowUpPopup(PopUpType _type, std::shared_ptr<engine::Sprite> _sprite,
                                 ResultCallback _eC);
    PopUpBaseCanvas* ShowUpPopup(PopUpType _type, const std::string& _t, TextResultCallback _eC);
    PopUpBaseCanvas* ShowUpPopup(PopUpType _type, const std::string& _t1, const std::string& _t2,
                                 TextResultCallback _eC);
    void ClosePopUp(PopUpType _pType);
    PopUpBaseCanvas* GetPopUpBaseCanvas(PopUpType _type);

    void Awake() override;
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Back to the state at process start (tests).
    static void ResetStatics() { instance.Reset(); }

private:
    static inline engine::Ref<PopUpMgr> instance;
};
