#pragma once

#include "engine/app/HttpClientIfc.h"

namespace linqora::engine_app
{
// HttpClientIfc over libcurl. HTTPS peers must present a certificate that
// verifies against the system's trust store and match the host name; a
// redirect may lead to HTTPS only. Every request is bounded in time, so a
// stalled server cannot hold a worker thread for long. No state: one object
// may serve several threads.
class HttpClient final : public HttpClientIfc
{
public:
    static constexpr long kConnectTimeoutMs = 10000;
    static constexpr long kTotalTimeoutMs = 30000;
    static constexpr long kMaxRedirects = 5;

    std::string get(const std::string& url) override;
};
} // namespace linqora::engine_app
