#pragma once

// The Pembrak editor's window content, as a host or the standalone program
// shows it. It installs the family look-and-feel before any content is
// built, sizes itself from "UIScale" and the open strip, keeps the
// processor's update timer and sample publisher running while it exists,
// closes floating pop-ups once the window has moved, and saves a picture of
// itself on Ctrl+Shift+End.
//
// Message thread only. The OpenGL context is detached while the size and
// the content's transform change.

#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/KitEditorPages.h"
#include "models/pembrak/editor/MainContentComponent.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <memory>

namespace linqora::pembrak
{
class PluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public foundation::SafeChangeListener,
                                   public juce::Timer
{
public:
    static constexpr int kBaseWidth = 1200;
    static constexpr int kBaseHeight = 612;
    static constexpr int kBaseHeightWithStrip = 672;
    static constexpr int kContentWidth = 1209;
    static constexpr int kTimerMs = 1000;
    static constexpr int kPublisherStopMs = 1000;
    static constexpr float kSnapshotWidth = 7680.0f;
    static constexpr const char* kSnapshotName = "Pembrak Linqora Plugin";

    explicit PluginAudioProcessorEditor(WembelAudioProcessor& processor, KitEditorPages::Factory pages = {});
    ~PluginAudioProcessorEditor() override;

    void updateSize();
    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;

    MainContentComponent& getMainContent() { return *mainContent; }
    juce::LookAndFeel& getVostrelLookAndFeel() const;
    // Whether the context renders now (it needs a window on a screen)...
    bool isOpenGLAttached() const { return openGLContext.isAttached(); }
    // ...and whether the editor asked for it.
    bool usesOpenGL() const { return openGLContext.getTargetComponent() == this; }
    int baseHeight() const;

private:
    WembelAudioProcessor& processor;
    std::unique_ptr<widgets::LookAndFeelVostrel> lookAndFeel;
    // The default look-and-feel before ours, put back when ours goes while
    // it is still the default (another editor's, or JUCE's own when gone).
    juce::WeakReference<juce::LookAndFeel> previousDefault;
    std::unique_ptr<MainContentComponent> mainContent;
    juce::OpenGLContext openGLContext;
    juce::Rectangle<int> lastScreenBounds;
};

// What the deliverables hand to the processor as its editor factory: this
// window with the build's own pages.
juce::AudioProcessorEditor* createPluginEditor(WembelAudioProcessor& processor);
} // namespace linqora::pembrak
