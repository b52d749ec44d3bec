#pragma once

// The window part every model editor shares, whatever its content: it
// installs the family look-and-feel before any content is built (and puts
// the previous default back when it goes), keeps the processor's update
// timer and sample publisher running while it is open, sizes itself from the
// content's base size and "UIScale" with a fixed aspect ratio, closes
// floating pop-ups once the window has moved, and saves a picture of itself
// on Ctrl+Shift+End. A derived editor makes its content after this base is
// built, hands it over with openContent and calls closeContent first in its
// destructor.
//
// Message thread only. The OpenGL context is detached while the size and
// the content's transform change, and for good once the window shows on a
// display that cannot make the context (no GLX, or no configuration for its
// screen; judged as for every context, MissingOpenGlContext.h): the window
// then draws without it.

#include "editor/core/LinqoraDeviceList.h"
#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/widgets/LinqoraWelcomeScreen.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <memory>
#include <set>

namespace linqora::editor_window
{
struct WindowSettings
{
    // The content's unscaled width and the width it is laid out at.
    int baseWidth = 1200;
    int contentWidth = 1209;
    juce::String snapshotName;
    // A display may bring its own context; then the window asks for none.
    bool useOpenGL = true;
    // Whether Alt+Tab pressed in the window stops there, so that the host
    // does not take it for its own.
    bool consumeAltTab = false;
    // Whether the shared preferences are read again, when their file
    // changed, before the content is made.
    bool reloadPreferences = false;
};

// The engine link's unit list, or one of the window's own of the build's
// product types while the link has none.
std::shared_ptr<editor_core::LinqoraDeviceList> deviceListFor(editor_core::CommonAudioProcessor& processor,
                                                              const std::set<int>& productTypes);

// The first-run welcome screen of a plug-in build, when the preferences ask
// for it; otherwise none, and the preferences are told that none shows (the
// standalone program never shows one).
std::unique_ptr<widgets::LinqoraWelcomeScreen> makeWelcomeScreen(const editor_core::CommonAudioProcessor& processor,
                                                                 foundation::GlobalPreferencesIfc& preferences);

class WindowShell : public juce::AudioProcessorEditor, public foundation::SafeChangeListener, public juce::Timer
{
public:
    static constexpr int kTimerMs = 1000;
    static constexpr float kSnapshotWidth = 7680.0f;
    static constexpr int kDefaultScale = 100;
    // The interface scales a window offers, in percent.
    static constexpr std::array<int, 5> kScaleChoices{80, 100, 120, 140, 200};

    // The offered scale for a stored percent: clamped to 80..200, and 100
    // for a value between that is not offered.
    static int offeredScale(int storedPercent);

    ~WindowShell() override;

    // The content's unscaled height now.
    virtual int baseHeight() const = 0;

    void updateSize();
    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    // "UIScale" resizes the window; the content's own message resizes it
    // and lays the content out again.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    // Drops a context the display could not make, then closes the floating
    // pop-ups once the window has moved.
    void timerCallback() override;

    const WindowSettings& getWindowSettings() const noexcept { return settings; }
    juce::LookAndFeel& getVostrelLookAndFeel() const;
    // Whether the context renders now (it needs a window on a screen)...
    bool isOpenGLAttached() const { return openGLContext.isAttached(); }
    // ...and whether the editor asked for it.
    bool usesOpenGL() const { return openGLContext.getTargetComponent() == this; }

protected:
    WindowShell(editor_core::CommonAudioProcessor& processor, WindowSettings settings);

    // Shows the content (owned by the derived editor) and starts what runs
    // while the window is open.
    void openContent(juce::Component& content, foundation::SafeChangeBroadcaster& contentBroadcaster);
    // Stops all of that again; the content may go afterwards.
    void closeContent();

private:
    // The window shows, the context asked for has no native part: drawn
    // without the context from now on.
    void drawWithoutMissingContext();

    editor_core::CommonAudioProcessor& shellProcessor;
    const WindowSettings settings;
    std::unique_ptr<widgets::LookAndFeelVostrel> lookAndFeel;
    // The default look-and-feel before ours, put back when ours goes while
    // it is still the default (another editor's, or JUCE's own when gone).
    juce::WeakReference<juce::LookAndFeel> previousDefault;
    juce::Component* content = nullptr;
    foundation::SafeChangeBroadcaster* contentBroadcaster = nullptr;
    juce::OpenGLContext openGLContext;
    juce::Rectangle<int> lastScreenBounds;
};
} // namespace linqora::editor_window
