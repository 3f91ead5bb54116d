/*
 * Stores each post and finishes its request on the calling thread, so isDone() is already true
 * when PostForm returns.
 */
#pragma once

#include "platform/web/WebClient.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Records each post; answers at once with what `answer` returns (by default
// an empty failed response).
class FakeWebClient : public WebClient {
public:
    struct Post {
        std::string url;
        std::vector<FormField> fields;
        std::vector<FormFile> files;
        // Gives the first field of that name. A missing field and an empty one both give an empty
        // string.
        std::string Field(const std::string& name) const {
            for (auto& f : fields)
                if (f.name == name)
                    return f.value;
            return {};
        }
    };
    std::vector<Post> posts;
    // The Post it receives is an element of `posts`, so the reference must not be kept: a later
    // post can move the list's storage.
    std::function<WebResponse(const Post&)> answer;

    std::shared_ptr<WebRequest> PostForm(const std::string& url,
                                         const std::vector<FormField>& fields,
                                         const std::vector<FormFile>& files = {}) override {
        posts.push_back({url, fields, files});
        auto request = std::make_shared<WebRequest>();
        request->Finish(answer ? answer(posts.back()) : WebResponse{});
        return request;
    }
};

} // namespace platform
