#pragma once

// The window's content: owns the program's look-and-feel, shows the main
// content scaled by the "zoom" setting (80, 100 or 120 percent; anything else
// is taken as 100) with the window resized to match, and saves a large
// screenshot of the panel on Ctrl+Shift+End.

#include "controlpanel/MainContentComponent.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/ApplicationPreferences.h"
#include "foundation/GlobalPreferencesIfc.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::controlpanel
{
inline constexpr const char* kZoomKey = "zoom";

// The zoom in force for a stored value.
int usableZoom(int storedZoom);

class LookAndFeelWrapperComponent : public juce::Component, public foundation::SafeChangeListener
{
public:
    static constexpr float kScreenshotScale = 6.4f;
    static constexpr const char* kScreenshotName = "Linqora Control Panel";

    LookAndFeelWrapperComponent(uint64_t commandLineUid, foundation::ApplicationPreferences& programPreferences,
                                foundation::GlobalPreferencesIfc& globalPreferences, int baseWidth, int baseHeight,
                                std::unique_ptr<controlpanel_model::ControlPanelDeviceCreatorIfc> creator = nullptr);
    ~LookAndFeelWrapperComponent() override;

    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    void applyZoom();
    int getZoom() const { return zoom; }

    // Writes the screenshot into the folder (when unset, the user's documents,
    // else the working folder); the file written, or a null file when it
    // could not be.
    juce::File takeScreenshot(const juce::File& folder = {});

    MainContentComponent* getMainContent() { return mainContent.get(); }
    widgets::LookAndFeelVostrel& getFamilyLookAndFeel() { return lookAndFeel; }

private:
    void useSoftwareRenderer();

    // Declared first so that it outlives the content drawn with it.
    widgets::LookAndFeelVostrel lookAndFeel;
    std::unique_ptr<MainContentComponent> mainContent;
    foundation::ApplicationPreferences& programPreferences;
    int zoom = 0;
    int baseWidth;
    int baseHeight;
};
} // namespace linqora::controlpanel
