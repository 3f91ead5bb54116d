#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Form posts over HTTP(S), answered in the background: the caller keeps the
// request and polls isDone() from a routine, so nothing blocks the frame.
namespace platform {

struct FormField {
    std::string name;
    std::string value;
};

struct FormFile {
    std::string field;
    std::string fileName;
    std::string contentType;
    std::vector<uint8_t> bytes;
};

struct WebResponse {
    bool ok = false;   // the request completed with a 2xx status
    long status = 0;   // HTTP status, 0 when no answer came
    std::string body;  // the answer's text
    std::string error; // why it failed
};

class WebRequest {
public:
    bool isDone() const { return done.load(); }
    // Valid once isDone().
    const WebResponse& response() const { return result; }
    void Finish(WebResponse r) {
        result = std::move(r);
        done.store(true);
    }

private:
    std::atomic<bool> done{false};
    WebResponse result;
};

class WebClient {
public:
    virtual ~WebClient() = default;
    static WebClient& Instance();
    static void SetInstance(std::unique_ptr<WebClient> client);

    virtual std::shared_ptr<WebRequest> PostForm(const std::string& url,
                                                 const std::vector<FormField>& fields,
                                                 const std::vector<FormFile>& files = {}) = 0;
};

} // namespace platform
