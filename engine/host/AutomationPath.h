#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// An object path of the automation driver: slash-separated names from a
// scene root ("Canvas/Menu/SaveBtn"), '*' for any one name, "name[2]" for
// the third sibling of that name (counting from 0), and a leading "//" to
// start the search at any depth ("//SaveBtn"). Names match exactly.
// Matches include inactive objects (expect-inactive needs them), never ones
// being destroyed, and come in scene order, parents before children.
class AutomationPath {
public:
    struct Step {
        std::string name; // "*" matches any
        std::optional<int> index;
    };

    // False with a sentence when the text is not a path.
    static bool Parse(std::string_view text, AutomationPath& path, std::string& error);
    std::vector<GameObject*> Match() const;
    const std::string& Text() const { return text; }

private:
    void MatchFrom(size_t step, const std::vector<GameObject*>& siblings,
                   std::vector<GameObject*>& out) const;
    void MatchAnywhere(const std::vector<GameObject*>& siblings,
                       std::vector<GameObject*>& out) const;
    std::vector<GameObject*> Pick(const Step& step, const std::vector<GameObject*>& siblings) const;

    std::string text;
    bool anyDepth = false;
    std::vector<Step> steps;
};

} // namespace engine
