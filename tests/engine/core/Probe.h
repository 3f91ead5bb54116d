/*
 * Lets a test watch a behaviour's lifecycle calls and act from inside some of them. An entry is
 * noted before the optional action runs, so whatever the action causes appears in the journal
 * after the call that caused it.
 */
#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

// A behaviour that writes every lifecycle call into a shared journal
// ("name.Awake"), with optional actions to run inside a call.
class Probe : public engine::Behaviour {
    WENDLE_COMPONENT(Probe)
public:
    Probe() = default;
    Probe(std::vector<std::string>* into, std::string name) : journal(into), tag(std::move(name)) {}

    // Borrowed from the test and may be null; then nothing is recorded, but the actions still run.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onDestroy;
    // Counts Update calls even without a journal.
    int updates = 0;

    void Awake() override {
        Note("Awake");
        if (onAwake)
            onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy)
            onDestroy(*this);
    }

private:
    void Note(const char* what) {
        if (journal)
            journal->push_back(tag + "." + what);
    }
};
