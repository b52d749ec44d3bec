#include "engine/app/UpdateChecker.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

namespace linqora::engine_app
{
namespace
{
// The integer at the start of a token: optional white space, an optional
// sign, then decimal digits up to the first other character; 0 without a
// digit. Made positive, and held at INT_MAX so that absurd lengths of digits
// cannot overflow.
int leadingNumber(const juce::String& token)
{
    auto p = token.getCharPointer().findEndOfWhitespace();
    if (*p == '-' || *p == '+')
        ++p;
    long long value = 0;
    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    return static_cast<int>(value);
}

bool isAsciiLetter(juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool hasUsableProperty(const juce::var& object, const juce::Identifier& name)
{
    auto* dynamicObject = object.getDynamicObject();
    return dynamicObject != nullptr && dynamicObject->hasProperty(name)
           && ! dynamicObject->getProperty(name).isMethod();
}

std::string textOf(const juce::var& object, const juce::Identifier& name)
{
    auto* dynamicObject = object.getDynamicObject();
    if (dynamicObject == nullptr || ! dynamicObject->hasProperty(name))
        return {};
    return dynamicObject->getProperty(name).toString().toStdString();
}
} // namespace

UpdateChecker::UpdateChecker(std::unique_ptr<HttpClientIfc> client, UpdateEndpoints endpointsToUse)
    : httpClient(std::move(client)), endpoints(std::move(endpointsToUse))
{
}

UpdateChecker::~UpdateChecker()
{
    if (task.valid() && task.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (task.valid())
    {
        try
        {
            task.get();
        }
        catch (...)
        {
            // A check that failed has nothing to report; the checker goes anyway.
        }
    }
}

void UpdateChecker::checkForUpdates(const std::string& productName, const std::string& currentVersion)
{
    const std::string url = currentVersion.find('-') != std::string::npos ? endpoints.preReleaseProductsUrl
                                                                           : endpoints.releaseProductsUrl;
    // Releasing the previous check's future waits for that check to end, so
    // two checks of one checker never overlap.
    task = {};
    task = std::async(std::launch::async,
                      [self = this, productName, currentVersion, url] { self->runCheck(productName, currentVersion, url); });
}

void UpdateChecker::runCheck(const std::string& productName, const std::string& currentVersion, const std::string& url)
{
    UpdateInfo info;
    {
        std::lock_guard<std::mutex> guard(responseLock);
        lastResponse = httpClient->get(url);
        if (lastResponse.empty())
            return;
        info = parseProductsList(productName, lastResponse);
    }

    // GCC 12 takes the iterator that juce::ListenerList::call links into the
    // list for the length of the call for a dangling pointer.
#if defined(__GNUC__) && ! defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    if (isNewerVersion(info.versionName, currentVersion))
        listeners.call([&info](Listener& l) { l.updateAvailable(info); });
    listeners.call([](Listener& l) { l.updateCheckFinished(); });
#if defined(__GNUC__) && ! defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
}

UpdateInfo UpdateChecker::parseProductsList(const std::string& productName, const std::string& text)
{
    UpdateInfo result{productName, {}, {}, {}};

    const juce::var root = juce::JSON::parse(juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
    if (! hasUsableProperty(root, "products"))
        return result;
    const juce::var products = root.getDynamicObject()->getProperty("products");
    if (! products.isArray())
        return result;

    const juce::String wanted = juce::String::fromUTF8(productName.data(), static_cast<int>(productName.size()));
    const juce::var* product = nullptr;
    for (const auto& candidate : *products.getArray())
    {
        if (hasUsableProperty(candidate, "product_name")
            && candidate.getDynamicObject()->getProperty("product_name").toString() == wanted)
        {
            product = &candidate;
            break;
        }
    }
    if (product == nullptr)
        return result;

    const juce::var versions = product->getDynamicObject()->getProperty("versions");
    juce::var entry;
    if (hasUsableProperty(versions, "windows") && versions.getDynamicObject()->getProperty("windows").isArray()
        && versions.getDynamicObject()->getProperty("windows").size() > 0)
        entry = versions.getDynamicObject()->getProperty("windows")[0];
    else if (versions.isArray() && versions.size() > 0)
        entry = versions[0];
    else
        return result;

    result.versionName = textOf(entry, "version_name");
    result.downloadUrl = textOf(entry, "download_url");
    result.link = textOf(*product, "link");
    return result;
}

std::vector<int> UpdateChecker::parseVersionNumbers(const std::string& text)
{
    const juce::String version = juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
    juce::StringArray tokens;
    tokens.addTokens(version, ".", "\"");

    std::vector<int> numbers;
    numbers.reserve(static_cast<size_t>(tokens.size()) + 1);
    for (const auto& token : tokens)
        numbers.push_back(leadingNumber(token));
    if (version.isNotEmpty() && isAsciiLetter(version.getLastCharacter()))
        numbers.push_back(static_cast<int>(version.getLastCharacter()));
    return numbers;
}

bool UpdateChecker::isNewerVersion(const std::string& available, const std::string& current)
{
    const auto a = parseVersionNumbers(available);
    const auto c = parseVersionNumbers(current);
    return std::lexicographical_compare(c.begin(), c.end(), a.begin(), a.end());
}
} // namespace linqora::engine_app
