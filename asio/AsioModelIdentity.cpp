#include "asio/AsioModelIdentity.h"

#include "foundation/FamilyVersion.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"
#include "platform/os/DynamicLibrary.h"

#include <spdlog/async.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <regex>

namespace linqora::asio
{
namespace
{
constexpr int parseVersionNumber(std::string_view text)
{
    int parts[3] = {0, 0, 0};
    size_t part = 0;
    for (const char c : text)
    {
        if (c == '.')
            ++part;
        else if (part < 3)
            parts[part] = parts[part] * 10 + (c - '0');
    }
    return parts[0] * 65536 + parts[1] * 256 + parts[2];
}

constexpr int kVersionNumber = parseVersionNumber(foundation::kFamilyVersion);
static_assert(parseVersionNumber("2.25.3") == 137475);
} // namespace

std::string_view shortModelCodeOf(int productType)
{
    return foundation::getModelCode(productType);
}

std::string_view productCodeOf(int productType)
{
    return foundation::asioProductCodeOf(productType);
}

std::optional<asiocom::CLSID> asioClsidOf(int productType)
{
    const std::string_view text = foundation::asioClsidOf(productType);
    if (text.empty())
        return std::nullopt;
    return asiocom::guidFromText(text);
}

int productTypeFromModuleName(std::string_view fileName)
{
    std::string lower(fileName);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    static const std::regex pattern("vostrellinqora_(.*)_x(86|64)");
    std::smatch match;
    const std::string code = std::regex_search(lower, match, pattern) ? match[1].str() : std::string();
    for (const int productType : kAsioProductTypes)
        if (productCodeOf(productType) == code)
            return productType;
    return 0;
}

std::string_view moduleFileNameOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string moduleFilePath()
{
    std::string path = os::modulePathOfAddress(reinterpret_cast<const void*>(&moduleFilePath));
    // The loader keeps a path as it was given; a relative one would name
    // another file once the host's working folder changes.
    if (! path.empty() && path.front() != '/')
    {
        std::error_code error;
        path = std::filesystem::absolute(path, error).lexically_normal().string();
        if (error)
            path.clear();
    }
    return path.size() > kMaxModulePath ? std::string() : path;
}

std::string moduleFileName()
{
    return std::string(moduleFileNameOf(moduleFilePath()));
}

int productTypeFromModuleName()
{
    return productTypeFromModuleName(moduleFileName());
}

std::string registryNameOf(int productType)
{
    return "Vostrel " + std::string(foundation::getModelName(productType));
}

std::string driverLogFileName(int productType)
{
    return "lq_asio_driver" + std::string(shortModelCodeOf(productType)) + ".log";
}

std::string_view getVersionText()
{
    return foundation::kFamilyVersion;
}

int32_t getVersionNumber()
{
    return kVersionNumber;
}

std::string_view getReleaseChannel()
{
    return "Stable";
}

std::string_view getPlatformName()
{
    return "windows";
}

namespace
{
// Whether this copy started the logging library's worker pool.
bool startedThreadPool = false;
} // namespace

void createDriverLogger()
{
    if (spdlog::thread_pool() == nullptr)
        startedThreadPool = true;
    foundation::LogSettings settings;
    {
        foundation::GlobalPreferences preferences(true, false);
        settings = foundation::makeLogSettings(preferences);
    }
    foundation::initialiseLogger(settings, driverLogFileName(productTypeFromModuleName()));
}

void dropDriverLogger()
{
    foundation::shutdownLogger();
    // The logging library is shared with the host process and outlives this
    // module. What this copy left in it would outlive the copy's code: the
    // worker pool the logger set-up starts is held through a control block
    // made here, and its thread would stay behind after an unload.
    if (startedThreadPool)
        spdlog::details::registry::instance().set_tp(nullptr);
    startedThreadPool = false;
}
} // namespace linqora::asio
