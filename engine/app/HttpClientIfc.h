#pragma once

#include <string>

namespace linqora::engine_app
{
// The engine's only way onto the network: one blocking HTTP GET. Both the
// update check and the usage-report sender go through it, so tests can hand
// them a client of their own.
class HttpClientIfc
{
public:
    virtual ~HttpClientIfc() = default;

    // The body of a GET of url (UTF-8), as UTF-8 text. Empty when the request
    // fails or the body is empty; never throws.
    virtual std::string get(const std::string& url) = 0;
};
} // namespace linqora::engine_app
