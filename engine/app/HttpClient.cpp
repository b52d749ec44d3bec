#include "engine/app/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace linqora::engine_app
{
namespace
{
void initialiseCurlOnce()
{
    // curl_global_init is not safe to race with other threads' first easy
    // handle on every libcurl build, so it runs once, before the first request.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendToString(char* data, size_t size, size_t count, void* userData)
{
    // No exception may cross libcurl's C frames; a short count aborts the transfer.
    try
    {
        static_cast<std::string*>(userData)->append(data, size * count);
        return size * count;
    }
    catch (...)
    {
        return 0;
    }
}

struct EasyHandleDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
} // namespace

std::string HttpClient::get(const std::string& url)
{
    initialiseCurlOnce();
    std::unique_ptr<CURL, EasyHandleDeleter> handle(curl_easy_init());
    if (handle == nullptr)
        return {};

    std::string body;
    CURL* h = handle.get();
    bool configured =
        curl_easy_setopt(h, CURLOPT_URL, url.c_str()) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs) == CURLE_OK
        // Worker threads must not get SIGALRM from the resolver's time-out.
        && curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_USERAGENT, "Linqora Engine") == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &appendToString) == CURLE_OK
        && curl_easy_setopt(h, CURLOPT_WRITEDATA, &body) == CURLE_OK;
    if (! configured)
        return {};

    if (curl_easy_perform(h) != CURLE_OK)
        return {};
    return body;
}
} // namespace linqora::engine_app
