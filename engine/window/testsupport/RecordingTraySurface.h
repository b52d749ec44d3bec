#pragma once

// Test stand-ins for what the tray icon reaches: a surface that records the
// icon, tooltip and balloons it is given, and an update service that answers
// every request with one products list.

#include "engine/app/HttpClientIfc.h"
#include "engine/window/TraySurface.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace linqora::engine_window::testing
{
struct Balloon
{
    juce::String title;
    juce::String message;
};

// What the tray showed, shared between the surface (owned by the tray) and
// the test.
struct TrayRecord
{
    juce::Image icon;
    int iconRemovals = 0;
    juce::String tooltip;
    std::vector<Balloon> balloons;
    // The last balloon is on screen until the icon is removed.
    bool balloonShowing = false;
};

class RecordingTraySurface : public TraySurface
{
public:
    explicit RecordingTraySurface(std::shared_ptr<TrayRecord> trayRecord) : record(std::move(trayRecord)) {}

    void setIconImage(const juce::Image& colourImage, const juce::Image&) override
    {
        record->icon = colourImage;
        if (! colourImage.isValid())
        {
            ++record->iconRemovals;
            record->balloonShowing = false;
        }
    }
    void setTooltip(const juce::String& tooltip) override { record->tooltip = tooltip; }
    void showBalloon(const juce::String& title, const juce::String& message) override
    {
        record->balloons.push_back({title, message});
        record->balloonShowing = true;
    }

    // The factory a tray's hooks take.
    static TraySurfaceFactory factoryFor(std::shared_ptr<TrayRecord> trayRecord)
    {
        return [trayRecord](juce::SystemTrayIconComponent&) {
            return std::make_unique<RecordingTraySurface>(trayRecord);
        };
    }

private:
    std::shared_ptr<TrayRecord> record;
};

// Answers every GET with the same body and keeps the URLs asked for.
class FixedAnswerHttpClient : public engine_app::HttpClientIfc
{
public:
    struct Log
    {
        std::mutex lock;
        std::vector<std::string> urls;

        std::vector<std::string> taken()
        {
            const std::lock_guard<std::mutex> guard(lock);
            return urls;
        }
    };

    FixedAnswerHttpClient(std::string answer, std::shared_ptr<Log> requestLog)
        : body(std::move(answer)), log(std::move(requestLog))
    {
    }

    std::string get(const std::string& url) override
    {
        const std::lock_guard<std::mutex> guard(log->lock);
        log->urls.push_back(url);
        return body;
    }

private:
    std::string body;
    std::shared_ptr<Log> log;
};

// A products list that publishes one version of the product "Linqora".
inline std::string productsListWith(const std::string& version, const std::string& link)
{
    return R"({"products": [{"product_name": "Linqora", "link": ")" + link
           + R"(", "versions": {"windows": [{"version_name": ")" + version
           + R"(", "download_url": "https://downloads.vostrel.example/linqora.exe"}]}}]})";
}
} // namespace linqora::engine_window::testing
