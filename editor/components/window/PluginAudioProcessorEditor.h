#pragma once

// A model editor's window, as a host or the standalone program shows it. It
// installs the family look-and-feel before any content is built, sizes
// itself from the model's base sizes, "UIScale" and the open strip, keeps the
// processor's update timer and sample publisher running while it exists,
// closes floating pop-ups once the window has moved, and saves a picture of
// itself on Ctrl+Shift+End.
//
// Message thread only. The OpenGL context is detached while the size and
// the content's transform change.

#include "editor/components/window/EditorModel.h"
#include "editor/components/window/MainContentComponent.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <functional>
#include <memory>

namespace linqora::editor_window
{
class PluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public foundation::SafeChangeListener,
                                   public juce::Timer
{
public:
    static constexpr int kTimerMs = 1000;
    static constexpr float kSnapshotWidth = 7680.0f;

    // Makes the content once the look-and-feel is in place; empty: the
    // shell's own content over the model.
    using ContentFactory =
        std::function<std::unique_ptr<MainContentComponent>(editor_core::SynthAudioProcessor&, EditorModel)>;

    PluginAudioProcessorEditor(editor_core::SynthAudioProcessor& processor, EditorModel model,
                               const ContentFactory& makeContent = {});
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
    editor_core::SynthAudioProcessor& processor;
    std::unique_ptr<widgets::LookAndFeelVostrel> lookAndFeel;
    // The default look-and-feel before ours, put back when ours goes while
    // it is still the default (another editor's, or JUCE's own when gone).
    juce::WeakReference<juce::LookAndFeel> previousDefault;
    std::unique_ptr<MainContentComponent> mainContent;
    juce::OpenGLContext openGLContext;
    juce::Rectangle<int> lastScreenBounds;
};
} // namespace linqora::editor_window
