#pragma once

namespace Kestro::Content {

// Hands the player's answer to the optional privacy clause to the
// attribution service: tracking on (true) or off (false).
class GDPRActive {
public:
    static void Action(bool active);
};

} // namespace Kestro::Content
