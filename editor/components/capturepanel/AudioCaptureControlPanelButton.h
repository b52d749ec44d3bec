#pragma once

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/components/capturepanel/AudioCaptureControlPanel.h"
#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/widgets/FontButton.h"
#include "foundation/GlobalPreferencesIfc.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::editor_components
{
// The standalone editor's icon button that shows and hides the audio capture
// window. The window exists, hidden, from the start; hiding it never stops a
// capture. The glyph takes the accent colour while a capture runs.
class AudioCaptureControlPanelButton : public widgets::FontButton, public foundation::SafeChangeListener
{
public:
    class AudioCaptureControlPanelWindow : public juce::DocumentWindow
    {
    public:
        AudioCaptureControlPanelWindow(const juce::String& title, juce::Colour background);
        ~AudioCaptureControlPanelWindow() override;
        void closeButtonPressed() override;
        // Ctrl+Shift+F6: a picture of the window, ten times its width.
        bool keyPressed(const juce::KeyPress& key) override;
        std::function<void()> onClose;
    };

    class AudioCaptureControlPanelWrapper : public juce::Component
    {
    public:
        explicit AudioCaptureControlPanelWrapper(AudioCaptureControlPanel& panel);
        ~AudioCaptureControlPanelWrapper() override;
        AudioCaptureControlPanel& panel;
    };

    static constexpr juce::uint32 kIdleGlyphColour = 0x57F0F0F0;
    static constexpr juce::uint32 kLightGlyphColour = 0xFFF0F0F0;

    AudioCaptureControlPanelButton(editor_core::CommonAudioProcessor& processor, const int& windowColour,
                                   editor_capture::AudioRecorderCollection& collection,
                                   const juce::String& defaultName, foundation::GlobalPreferencesIfc& preferences,
                                   const CaptureChannelSet& channelSet);
    ~AudioCaptureControlPanelButton() override;

    void clicked() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void createWindow(foundation::GlobalPreferencesIfc& preferences);

    void updateColours();
    void applyScale();

    editor_core::CommonAudioProcessor& processor;
    std::unique_ptr<AudioCaptureControlPanel> panel;
    std::unique_ptr<AudioCaptureControlPanelWindow> window;
    int windowWidth = 1000;
    int windowHeight = 564;
    juce::Colour windowColour;
    editor_capture::AudioRecorderCollection& collection;
    juce::String defaultName;
    CaptureChannelSet channelSet;
};
} // namespace linqora::editor_components
