#pragma once

#include "catalog/CustomRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "title/RandomCharCustom.h"

#include <deque>
#include <vector>

class Character;

// The title's doll, dressed at random by the scene's rules and dressed again
// every 1.5 s while the title is shown.
class TitleCharMgr : public engine::Behaviour {
    WENDLE_COMPONENT(TitleCharMgr)
public:
    static constexpr float kRedressSeconds = 1.5f;

    std::vector<RandomCharCustom> randomCharCustoms;
    engine::Ref<Character> character;

    // The scene starts the doll with itself.
    void Start() override { InitMgr(); }
    // Gives the doll a fresh record and starts re-dressing it.
    void InitMgr();
    void EndTitle() {}
    // One dressing by the rules (the routine's cycle, also for tests).
    void Dress();
    // Dressings made so far.
    int dressCount() const { return dressings; }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine RandomRoutine();
    // The item a rule picks, or none when it has nothing to pick from.
    const CustomItemData* Pick(const RandomCharCustom& rule, int ruleIndex);
    // Items made from a rule's own pictures; kept for as long as the doll
    // may draw them (a deque keeps their addresses).
    std::deque<CustomItemData> madeItems;
    int dressings = 0;
    bool started = false;
};
