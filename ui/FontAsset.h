#pragma once

#include <string>

// The game's text font as the labels use it: the font families (fontconfig
// names) of its regular and bold faces for the game language, so Korean
// shows Korean glyph forms and Japanese Japanese ones.
struct FontAsset {
    std::string name;
    std::string regularFamily;
    std::string boldFamily;

    const std::string& Family(bool bold) const { return bold ? boldFamily : regularFamily; }
};
