#pragma once

#include "engine/core/Component.h"

#include <string>

// Searches for the game's tag on the photo-sharing and the micro-blogging
// services (their hosts are build settings, the paths are theirs).
class SearchHashTag : public engine::Behaviour {
    WENDLE_COMPONENT(SearchHashTag)
public:
    static constexpr const char* kTag = "plushara";
    // Build settings naming the two services' hosts.
    static constexpr const char* kPhotoHostPage = "photo_share_host";
    static constexpr const char* kMicroBlogHostPage = "micro_blog_host";

    static std::string InstagramAddress();
    static std::string TwitterAddress();
    void OpenInstagram();
    void OpenTwitter();
};
