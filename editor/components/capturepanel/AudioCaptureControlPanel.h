#pragma once

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/CustomComboBox.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextEntry.h"
#include "foundation/GlobalPreferencesIfc.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace linqora::editor_components
{
// The content of the audio capture window: per output bus its meters, a
// MONITOR toggle (into the program's output) and a CAPTURE toggle (to a WAV
// file); the quick selector of groups, the monitor gain, the file-name
// prefix, the folder, Start / Stop with the elapsed time and a status line
// that tells of a dropout. Everything runs on the message thread.
class AudioCaptureControlPanel : public vostrel::Panel,
                                 public juce::Button::Listener,
                                 public juce::CustomComboBox::Listener,
                                 public widgets::BaseKnob::Listener,
                                 public foundation::SafeChangeListener,
                                 public juce::Timer
{
public:
    // Keeps a prefix to a legal file name of at most maxLength characters.
    class NameRestrictionFilter : public juce::TextEditor::InputFilter
    {
    public:
        explicit NameRestrictionFilter(int maxLength = 64) : maxLength(maxLength) {}
        juce::String filterNewText(juce::TextEditor& editor, const juce::String& newInput) override;
        int maxLength;
    };

    // A link that runs its function instead of opening a URL.
    class HyperlinkButtonExt : public juce::HyperlinkButton
    {
    public:
        explicit HyperlinkButtonExt(const juce::String& text);
        void clicked() override;
        std::function<void()> onClick;
    };

    // Asks for a folder and hands the choice (or an empty file) to `chosen`.
    using FolderChooser = std::function<void(const juce::File& start, std::function<void(const juce::File&)> chosen)>;

    struct Meter
    {
        std::unique_ptr<juce::DrawableRectangle> background;
        std::shared_ptr<widgets::PlainVerticalLevelMeter> meter;
    };

    struct Row
    {
        int bus = 0;
        editor_capture::AudioRecorder* recorder = nullptr;
        std::vector<Meter> meters;
        std::unique_ptr<widgets::LabeledOnOffButton> monitorToggle;
        std::unique_ptr<widgets::LabeledOnOffButton> captureToggle;
        std::unique_ptr<widgets::SmallLabel> label;
    };

    struct GroupSection
    {
        std::unique_ptr<widgets::SmallLabel> label;
        std::vector<size_t> rows;
    };

    static constexpr int kAllItemId = 0xA11;
    static constexpr int kRowHeight = 36;
    static constexpr int kMargin = 4;
    static constexpr int kMeterWidth = 12;
    static constexpr int kMeterGap = 4;
    static constexpr int kRowGap = 10;
    static constexpr int kGroupGap = 20;
    static constexpr int kLabelHeight = 24;
    static constexpr float kPulseStep = 0.026f;
    static inline const juce::String kOverrunText =
        "Warning! Buffer overrun (i.e. audio dropout) occured while recording audio, possibly due to high CPU "
        "and/or disk load.";

    AudioCaptureControlPanel(editor_core::CommonAudioProcessor& processor,
                             editor_capture::AudioRecorderCollection& collection, const juce::String& defaultName,
                             foundation::GlobalPreferencesIfc& preferences, const CaptureChannelSet& channelSet);
    ~AudioCaptureControlPanel() override;

    void visibilityChanged() override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::CustomComboBox* box) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;

    void updateStatus();
    void updateCaptureState();
    void updateCaptureColours();
    void updatePulseColours();
    void updateStartButton();
    // "Stop (mm:ss)" for that many seconds since the start.
    static juce::String stopText(juce::int64 seconds);

    // The folder chooser; a native one when not replaced.
    FolderChooser chooseFolder;

    editor_core::CommonAudioProcessor& processor;
    editor_capture::AudioRecorderCollection& collection;
    const juce::String defaultName;
    foundation::GlobalPreferencesIfc& preferences;
    juce::ApplicationProperties settings;

    widgets::PanelHeadingLabel quickSelectorHeading{"QUICK SELECTOR"};
    juce::CustomComboBox quickSelector;
    std::unordered_map<int, std::unordered_set<int>> groupMembers;
    std::vector<GroupSection> groupSections;
    std::vector<Row> rows;
    juce::Rectangle<int> channelArea, captureLine, groupArea;
    widgets::PanelHeadingLabel captureHeading{"CAPTURE"};
    widgets::PanelHeadingLabel monitorHeading{"MONITOR"};
    std::shared_ptr<widgets::PlainHorizontalLevelMeter> monitorMeterLeft;
    std::shared_ptr<widgets::PlainHorizontalLevelMeter> monitorMeterRight;
    widgets::SmallLabel gainLabel{"Monitor Gain (dB)"};
    widgets::DuodirectionalKnob gainKnob;
    widgets::PanelHeadingLabel nameHeading{"NAME"};
    widgets::TextBox nameEditor;
    NameRestrictionFilter nameFilter{64};
    widgets::PanelHeadingLabel destinationHeading{"DESTINATION"};
    widgets::TextBox destinationEditor;
    widgets::ActionButton browseButton{"Browse...", {}};
    HyperlinkButtonExt openFolderLink{"Open destination folder"};
    widgets::ActionButton startButton{"Start Capture", {}};
    widgets::SmallLabel statusLabel{{}};

    juce::Colour accent, text, dimmedText, section, meterBackground{0xFF0A0A0A}, windowBackground;
    float pulseMinimum = 0.0f;
    float pulseMaximum = 1.0f;
    float pulseValue = 0.0f;
    float pulseStep = -kPulseStep;
    juce::File folder;

private:
    void startCapture();
    void subscribeMeters(bool subscribe);
    void loadSettings();
    void saveSettings();
    juce::Colour pulseColour() const;
};

// The file-name part of a NAME: characters a file name cannot hold removed,
// at most 128 characters (an extension kept).
juce::String legalCaptureName(const juce::String& name);
} // namespace linqora::editor_components
