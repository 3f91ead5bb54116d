/*
 * Turns a slash-separated path into a list of steps and finds the live objects that fit it in the
 * loaded scenes. Parse must succeed first, since it fills the steps that Match walks. Match then
 * handles one scene at a time, either anchored at the roots or, after a leading "//", starting at
 * every level. Both walks choose among one group of siblings at a time through Pick.
 */
#include "engine/host/AutomationPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <fmt/core.h>

namespace engine {
namespace {

// Objects being destroyed are left out here, before any index is applied, so name[1] counts only
// the surviving siblings and nothing below a dying object is searched.
std::vector<GameObject*> ChildrenOf(const GameObject& object) {
    std::vector<GameObject*> out;
    for (int i = 0; i < object.childCount(); ++i)
        if (GameObject* c = object.GetChild(i); c && !c->IsDestroying())
            out.push_back(c);
    return out;
}

std::vector<GameObject*> RootsOf(const Scene& scene) {
    std::vector<GameObject*> out;
    for (GameObject* r : scene.GetRootGameObjects())
        if (r && !r->IsDestroying())
            out.push_back(r);
    return out;
}

} // namespace

// On failure the path may already hold the steps read before the bad one, so the result must be
// checked before Match is used.
bool AutomationPath::Parse(std::string_view input, AutomationPath& path, std::string& error) {
    path = AutomationPath{};
    path.text = std::string(input);
    std::string_view rest = input;
    if (rest.starts_with("//")) {
        path.anyDepth = true;
        rest.remove_prefix(2);
    } else if (rest.starts_with("/")) {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        error = fmt::format("'{}' names no object", input);
        return false;
    }
    size_t pos = 0;
    // The bound is <= so that a trailing slash gives one last empty part: "a/" has size 2, pos
    // becomes 2, and the empty name is refused.
    while (pos <= rest.size()) {
        size_t slash = rest.find('/', pos);
        if (slash == std::string_view::npos)
            slash = rest.size();
        std::string_view part = rest.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty()) {
            error = fmt::format("'{}' has an empty name between slashes", input);
            return false;
        }
        Step step;
        if (part.back() == ']') {
            size_t open = part.rfind('[');
            std::string_view digits = open == std::string_view::npos
                                          ? std::string_view{}
                                          : part.substr(open + 1, part.size() - open - 2);
            // Six digits at most keep std::stoi below within the range of int; a missing '['
            // leaves digits empty and fails here too.
            bool ok = !digits.empty() && digits.size() <= 6;
            for (char c : digits)
                ok = ok && c >= '0' && c <= '9';
            if (!ok || open == 0) {
                error =
                    fmt::format("'{}': '{}' wants a name and an index like name[2]", input, part);
                return false;
            }
            step.index = std::stoi(std::string(digits));
            part = part.substr(0, open);
        }
        step.name = std::string(part);
        path.steps.push_back(std::move(step));
    }
    return true;
}

// The index counts among the siblings that fit the name, not among all of them: with A, B, A the
// step A[1] picks the third object. Past the end it picks nothing, which is not an error.
std::vector<GameObject*> AutomationPath::Pick(const Step& step,
                                              const std::vector<GameObject*>& siblings) const {
    std::vector<GameObject*> named;
    for (GameObject* o : siblings)
        if (step.name == "*" || o->name == step.name)
            named.push_back(o);
    if (!step.index)
        return named;
    if (*step.index < static_cast<int>(named.size()))
        return {named[*step.index]};
    return {};
}

void AutomationPath::MatchFrom(size_t step, const std::vector<GameObject*>& siblings,
                               std::vector<GameObject*>& out) const {
    for (GameObject* o : Pick(steps[step], siblings)) {
        if (step + 1 == steps.size())
            out.push_back(o);
        else
            MatchFrom(step + 1, ChildrenOf(*o), out);
    }
}

// The first step is tried on each sibling group separately, so "//Item[1]" can match once under
// every parent.
void AutomationPath::MatchAnywhere(const std::vector<GameObject*>& siblings,
                                   std::vector<GameObject*>& out) const {
    std::vector<GameObject*> picked = Pick(steps[0], siblings);
    // Walks all siblings, not just the picked ones, because a match may lie below an object that
    // does not fit.
    for (GameObject* o : siblings) {
        if (std::find(picked.begin(), picked.end(), o) != picked.end()) {
            if (steps.size() == 1)
                out.push_back(o);
            else
                MatchFrom(1, ChildrenOf(*o), out);
        }
        MatchAnywhere(ChildrenOf(*o), out);
    }
}

std::vector<GameObject*> AutomationPath::Match() const {
    std::vector<GameObject*> out;
    // An unparsed path has no steps, and both walks read steps[0] without checking.
    if (steps.empty())
        return out;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (scene == nullptr)
            continue;
        std::vector<GameObject*> roots = RootsOf(*scene);
        if (anyDepth)
            MatchAnywhere(roots, out);
        else
            MatchFrom(0, roots, out);
    }
    // Each object has one parent, so every match is reached once.
    return out;
}

} // namespace engine
