#pragma once

// The content of "Audio/MIDI Settings": the driver type, the output device
// with its active output pairs, the rate and buffer size (sizes offered stop
// at the program's largest), the device's own control panel, a reset, a test
// tone and the MIDI inputs. Each control has its caption row above it. A
// failed change shows in a red line at the bottom of the panel (and in the
// log), never in a message box. Every change goes to the device manager, which
// broadcasts it; the selector and its panel listen and rebuild in place.
// Message thread only.

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/Labels.h"
#include "foundation/HookableTimer.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::standalone
{
struct AudioDeviceSetupDetails
{
    int numInputChannels = 0;
    int numOutputChannels = 2;
    bool useStereoPairs = true;
    int maxBufferSize = 256;
};

class AudioDeviceSettingsPanel : public juce::Component, private juce::ChangeListener
{
public:
    static constexpr int kItemHeight = 24;
    static constexpr int kCaptionHeight = 24;
    static constexpr int kErrorLineHeight = 32;

    AudioDeviceSettingsPanel(juce::AudioIODeviceType& type, AudioDeviceSetupDetails details,
                             juce::AudioDeviceManager& manager);
    ~AudioDeviceSettingsPanel() override;

    void updateAllControls();
    void resized() override;

    // For the dialog's tests and the selector's layout.
    juce::ComboBox* getOutputDeviceBox() const { return outputDeviceDropDown.get(); }
    juce::ComboBox* getSampleRateBox() const { return sampleRateDropDown.get(); }
    juce::ComboBox* getBufferSizeBox() const { return bufferSizeDropDown.get(); }
    juce::Button* getTestButton() const { return testButton.get(); }
    juce::Button* getControlPanelButton() const { return showUIButton.get(); }
    juce::Button* getResetButton() const { return resetDeviceButton.get(); }
    juce::String getErrorText() const { return errorLine.getText(); }

    class ChannelSelectorListBox;
    ChannelSelectorListBox* getOutputChannelList() const { return outputChanList.get(); }

private:
    enum class Change
    {
        outputDevice,
        sampleRate,
        bufferSize
    };

    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void updateOutputsComboBox();
    void updateControlPanelButton();
    void updateResetButton();
    void updateSampleRateComboBox(juce::AudioIODevice& device);
    void updateBufferSizeComboBox(juce::AudioIODevice& device);
    void updateConfig(Change change);
    void showDeviceControlPanel();
    void resetDevice();
    std::unique_ptr<widgets::SmallLabel> makeCaption(const juce::String& text);

    juce::AudioIODeviceType& type;
    const AudioDeviceSetupDetails setup;
    juce::AudioDeviceManager& manager;

    std::unique_ptr<juce::ComboBox> outputDeviceDropDown;
    std::unique_ptr<widgets::SmallLabel> outputDeviceLabel;
    std::unique_ptr<juce::ComboBox> sampleRateDropDown;
    std::unique_ptr<widgets::SmallLabel> sampleRateLabel;
    std::unique_ptr<juce::ComboBox> bufferSizeDropDown;
    std::unique_ptr<widgets::SmallLabel> bufferSizeLabel;
    std::unique_ptr<widgets::ActionButton> testButton;
    std::unique_ptr<widgets::ActionButton> showUIButton;
    std::unique_ptr<widgets::ActionButton> resetDeviceButton;
    widgets::SmallLabel errorLine{{}};
    std::unique_ptr<ChannelSelectorListBox> outputChanList;
    std::unique_ptr<widgets::SmallLabel> outputChanLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioDeviceSettingsPanel)
};

// The output channels as stereo pairs with tick boxes.
class AudioDeviceSettingsPanel::ChannelSelectorListBox : public juce::ListBox, private juce::ListBoxModel
{
public:
    enum Direction
    {
        audioInputType = 0,
        audioOutputType = 1
    };

    ChannelSelectorListBox(const AudioDeviceSetupDetails& details, juce::AudioDeviceManager& manager,
                           Direction direction, const juce::String& noItemsText);

    void refresh();
    const juce::StringArray& getRowNames() const { return items; }
    bool isRowTicked(int row) const;
    // Switches a pair on or off, within the list's limits.
    void flipEnablement(int row);
    void paintOverChildren(juce::Graphics& g) override;

    // "Output 1" and "Output 2" make "Output 1 + 2".
    static juce::String getNameForChannelPair(const juce::String& name1, const juce::String& name2);

private:
    int getNumRows() override { return items.size(); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& e) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override { flipEnablement(row); }
    void returnKeyPressed(int row) override { flipEnablement(row); }
    int getTickX() const { return getRowHeight(); }

    const AudioDeviceSetupDetails setup;
    juce::AudioDeviceManager& manager;
    const Direction direction;
    juce::String noItemsMessage;
    juce::StringArray items;
};

class VostrelAudioDeviceSelectorComponent : public juce::Component, private juce::ChangeListener
{
public:
    static constexpr int kItemHeight = 24;

    // The four flags are those of JUCE's selector; this one has no use for them.
    VostrelAudioDeviceSelectorComponent(juce::AudioDeviceManager& manager, int numInputChannels, int numOutputChannels,
                                        bool showMidiInputOptions, bool showMidiOutputSelector,
                                        bool showChannelsAsStereoPairs, bool hideAdvancedOptions, int maxBufferSize,
                                        foundation::TimerHooks refreshTimer = {});
    ~VostrelAudioDeviceSelectorComponent() override;

    void updateAllControls();
    void resized() override;

    // What the MIDI list's height allows for at the selector's current height.
    int getMidiListHeight() const;
    bool hasMidiList() const { return midiInputsList != nullptr; }

    AudioDeviceSettingsPanel* getPanel() const { return audioDeviceSettingsComp.get(); }
    juce::ComboBox& getDeviceTypeBox() { return deviceTypeDropDown; }

    class MidiInputSelectorComponentListBox;
    MidiInputSelectorComponentListBox* getMidiInputList() const { return midiInputsList.get(); }

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    juce::AudioDeviceManager& manager;
    juce::ComboBox deviceTypeDropDown;
    widgets::SmallLabel deviceTypeDropDownLabel{"Driver type"};
    std::unique_ptr<AudioDeviceSettingsPanel> audioDeviceSettingsComp;
    juce::String audioDeviceSettingsCompType;
    const int itemHeight = kItemHeight;
    const AudioDeviceSetupDetails setup;
    std::unique_ptr<MidiInputSelectorComponentListBox> midiInputsList;
    widgets::SmallLabel midiInputsLabel{"Active MIDI inputs"};
    foundation::HookableTimer refreshTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VostrelAudioDeviceSelectorComponent)
};

class VostrelAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox : public juce::ListBox,
                                                                               private juce::ListBoxModel
{
public:
    MidiInputSelectorComponentListBox(juce::AudioDeviceManager& manager, const juce::String& noItemsText);

    void updateDevices(juce::Array<juce::MidiDeviceInfo> devices);
    const juce::Array<juce::MidiDeviceInfo>& getDevices() const { return items; }
    void flipEnablement(int row);
    void paintOverChildren(juce::Graphics& g) override;
    int getBestHeight(int preferredHeight);

private:
    int getNumRows() override { return items.size(); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& e) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override { flipEnablement(row); }
    void returnKeyPressed(int row) override { flipEnablement(row); }
    int getTickX() const { return getRowHeight() + 5; }

    juce::AudioDeviceManager& manager;
    juce::String noItemsMessage;
    juce::Array<juce::MidiDeviceInfo> items;
};
} // namespace linqora::standalone
