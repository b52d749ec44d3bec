/*
 * Puts the icon in the desktop's tray through JUCE's component and writes balloons to the log
 * instead of showing them. The component is held by reference and must outlive the surface.
 */
#include "engine/window/TraySurface.h"

#include "foundation/VostrelLogger.h"
#include "platform/desktop/SystemTray.h"

namespace linqora::engine_window
{
namespace
{
class DesktopTraySurface : public TraySurface
{
public:
    explicit DesktopTraySurface(juce::SystemTrayIconComponent& trayComponent) : component(trayComponent) {}

    void setIconImage(const juce::Image& colourImage, const juce::Image& templateImage) override
    {
        // An empty image and an absent tray are treated alike: an icon that is out is taken down
        // once, and further calls change nothing.
        if (! colourImage.isValid() || ! desktop::isSystemTrayAvailable())
        {
            // JUCE leaves the emptied icon's window showing: without a tray
            // to hold it, it would stand on the screen as a bare window.
            if (shown)
            {
                component.setIconImage({}, {});
                component.setVisible(false);
            }
            shown = false;
            return;
        }
        component.setIconImage(colourImage, templateImage);
        shown = true;
    }

    void setTooltip(const juce::String&) override {}

    void showBalloon(const juce::String& title, const juce::String& message) override
    {
        // The message becomes one log line. A space before a line break is replaced together with
        // it first, so "a \nb" gives "a b" with a single space.
        foundation::getGlobalLogger()->info("Tray notification: {}: {}", title.toStdString(),
                                            message.replace(" \n", " ").replace("\n", " ").trim().toStdString());
    }

private:
    juce::SystemTrayIconComponent& component;
    bool shown = false;
};
} // namespace

std::unique_ptr<TraySurface> makeDesktopTraySurface(juce::SystemTrayIconComponent& component)
{
    return std::make_unique<DesktopTraySurface>(component);
}
} // namespace linqora::engine_window
