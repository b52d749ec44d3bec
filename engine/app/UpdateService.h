#pragma once

#include <string>

namespace linqora::engine_app
{
// The maker's update service: it answers a GET with the products list (JSON)
// and takes the usage reports as the query of a GET to the same address.
// Release and pre-release checks use the same list.
inline constexpr const char* kUpdateServiceProductsUrl = "https://update.vostrel.com/linqora/products";

struct UpdateEndpoints
{
    std::string releaseProductsUrl = kUpdateServiceProductsUrl;
    std::string preReleaseProductsUrl = kUpdateServiceProductsUrl;
};
} // namespace linqora::engine_app
