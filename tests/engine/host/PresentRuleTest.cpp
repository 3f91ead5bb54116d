#include "engine/host/DisplayBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// One frame of a window: whether the system told us the window changed
// before it, how many frames had drawn by its end, and whether the picture
// should be presented.
struct Frame {
    bool windowChanged;
    uint64_t drawnFrames;
    bool presents;
};

struct Case {
    std::string name;
    std::vector<Frame> frames;
};

TEST(PresentRule, PresentsOnlyAfterADrawnFrameOrAWindowChange) {
    const std::vector<Case> cases = {
        {"the first frame always shows", {{false, 0, true}}},
        {"still frames present nothing", {{false, 1, true}, {false, 1, false}, {false, 1, false}}},
        {"each drawn frame presents", {{false, 1, true}, {false, 2, true}, {false, 3, true}}},
        {"an exposed still window is shown again once",
         {{false, 1, true}, {true, 1, true}, {false, 1, false}}},
        {"a change and a draw in one frame present once",
         {{false, 1, true}, {true, 2, true}, {false, 2, false}}},
        {"drawing resumes after a long still time",
         {{false, 4, true}, {false, 4, false}, {false, 4, false}, {false, 5, true}}},
    };
    for (const Case& c : cases) {
        PresentRule rule;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            if (f.windowChanged)
                rule.WindowChanged();
            EXPECT_EQ(rule.ShouldPresent(f.drawnFrames), f.presents) << c.name << ", frame " << i;
        }
    }
}

} // namespace
} // namespace engine
