#pragma once

#include "platform/web/WebClient.h"

#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Posts multipart forms with libcurl, each on a worker thread of its own
// (TLS verified, 30 s limit unless given). Threads are joined when the client
// goes away.
class CurlWebClient : public WebClient {
public:
    explicit CurlWebClient(long timeoutMilliseconds = 30000);
    ~CurlWebClient() override;
    std::shared_ptr<WebRequest> PostForm(const std::string& url,
                                         const std::vector<FormField>& fields,
                                         const std::vector<FormFile>& files) override;

private:
    long timeoutMs;
    std::mutex mutex;
    std::vector<std::thread> workers;
};

} // namespace platform
