#pragma once

#include "engine/core/GameObject.h"

// The title's folded social button: a tap plays "click", hides it and shows
// the two service buttons in its place until the title is left.
class TitleSnsOpenBtn : public engine::Behaviour {
    WENDLE_COMPONENT(TitleSnsOpenBtn)
public:
    engine::Ref<engine::GameObject> SNSButon, TwitterButon, InstaButon;

    void Start() override;
    void OnClick();
    void RemapReferences(const engine::CloneMap& map) override {
        SNSButon = map.Map(SNSButon);
        TwitterButon = map.Map(TwitterButon);
        InstaButon = map.Map(InstaButon);
    }
};
