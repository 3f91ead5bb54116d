/*
 * Sends multipart form posts through libcurl without holding up the caller. PostForm starts a
 * thread that runs the blocking Post and then finishes the shared WebRequest, which the caller
 * polls. The mutex guards the list of threads, and the destructor joins them before libcurl is
 * shut down.
 */
#include "platform/web/CurlWebClient.h"

#include "platform/ServiceSlot.h"

#include <curl/curl.h>

namespace platform {
namespace {
ServiceSlot<WebClient>& Slot() {
    static ServiceSlot<WebClient> slot;
    return slot;
}

// libcurl calls this for each piece of the answer. Returning any other number than the bytes it
// was given would abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

WebResponse Post(const std::string& url, const std::vector<FormField>& fields,
                 const std::vector<FormFile>& files, long timeoutMs) {
    WebResponse r;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        r.error = "cannot start a web request";
        return r;
    }
    curl_mime* mime = curl_mime_init(curl);
    for (const FormField& f : fields) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, f.name.c_str());
        // libcurl copies the data into the part. The explicit size lets a value hold zero bytes,
        // which would otherwise end it early.
        curl_mime_data(part, f.value.data(), f.value.size());
    }
    for (const FormFile& f : files) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, f.field.c_str());
        curl_mime_filename(part, f.fileName.c_str());
        curl_mime_type(part, f.contentType.c_str());
        curl_mime_data(part, reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for its timeouts, which is not workable with requests on
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    CURLcode rc = curl_easy_perform(curl);
    // CURLE_OK only means that an answer arrived. A 404 comes through here with `status` 404, `ok`
    // false and the error "HTTP status 404", while a failed transfer leaves `status` at 0.
    if (rc != CURLE_OK) {
        r.error = curl_easy_strerror(rc);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        r.ok = r.status >= 200 && r.status < 300;
        if (!r.ok)
            r.error = "HTTP status " + std::to_string(r.status);
    }
    // The form must live until the transfer is over, so it is freed only after curl_easy_perform
    // returns.
    curl_mime_free(mime);
    curl_easy_cleanup(curl);
    return r;
}
} // namespace

WebClient& WebClient::Instance() {
    return Slot().GetOr<CurlWebClient>();
}
void WebClient::SetInstance(std::unique_ptr<WebClient> client) {
    Slot().Set(std::move(client));
}

CurlWebClient::CurlWebClient(long timeoutMilliseconds) : timeoutMs(timeoutMilliseconds) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

// Waits for requests still running, which can take up to their time limit. The global cleanup must
// come last, since no thread may be using libcurl by then.
CurlWebClient::~CurlWebClient() {
    std::lock_guard lock(mutex);
    for (auto& t : workers)
        if (t.joinable())
            t.join();
    curl_global_cleanup();
}

std::shared_ptr<WebRequest> CurlWebClient::PostForm(const std::string& url,
                                                    const std::vector<FormField>& fields,
                                                    const std::vector<FormFile>& files) {
    auto request = std::make_shared<WebRequest>();
    std::lock_guard lock(mutex);
    // Everything is captured by value because the caller's strings and lists may be gone before
    // the thread reads them. The shared pointer keeps the request alive even if the caller drops
    // it.
    workers.emplace_back([request, url, fields, files, timeout = timeoutMs] {
        request->Finish(Post(url, fields, files, timeout));
    });
    return request;
}

} // namespace platform
