#pragma once

// The selected unit's channels in two lists, inputs (unit to computer) and
// outputs (computer to unit): channels grouped by the words of their names,
// each with a name, a level meter and, on units whose selection can be
// edited, an on/off toggle; each list with its title and, on such units, a
// bit-depth choice; below them the bandwidth strip. Edits go into the unit
// record's document only and reach the unit through the strip's "Apply".
// Message thread only; the meters read the record's level snapshot, which
// the reading timer has filled from the unit every 10 ms, through a read on
// a thread of its own.

#include "controlpanel/SmallWidgets.h"
#include "controlpanel/UsbBandwidth.h"
#include "controlpanel/model/LinqoraDevice.h"
#include "editor/core/link/BackgroundRead.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "foundation/HookableTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::controlpanel
{
// Input channels use hue 5, output channels hue 2.
int hueOfDirection(int direction);

// The meter's height in 0..1 for a channel's peak value: 60 dB shown,
// 0 dB at the top; the most negative value counts as full scale.
float meterValueOfLevel(int32_t value);

// A channel name split for the strips: the group it joins and the strip's
// own texts ("Track 1 L" is group "Track", number "1", side "L").
struct ChannelNameParts
{
    std::string group;
    std::string number;
    std::string side;
    std::string label;

    static ChannelNameParts parse(const std::string& name);
    bool isPairHalf() const { return ! number.empty() && ! side.empty(); }
};

class AudioConfigTitle : public juce::Component, public juce::SettableTooltipClient
{
public:
    AudioConfigTitle(int direction, std::weak_ptr<controlpanel_model::LinqoraDevice> device);

    void updateTexts();
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& getTitleLabel() { return title; }
    juce::Label& getBitDepthLabel() { return bitDepth; }

private:
    juce::String deviceName() const;

    int direction;
    std::weak_ptr<controlpanel_model::LinqoraDevice> device;
    juce::Label title;
    juce::Label bitDepth;
};

namespace vostrel
{
class BitRateComponent : public juce::Component, public juce::ComboBox::Listener
{
public:
    BitRateComponent(std::weak_ptr<controlpanel_model::LinqoraDevice> device, int direction);
    ~BitRateComponent() override;

    void comboBoxChanged(juce::ComboBox* box) override;
    void resized() override;
    juce::ComboBox& getComboBox() { return comboBox; }

private:
    std::weak_ptr<controlpanel_model::LinqoraDevice> device;
    int direction;
    juce::ComboBox comboBox;
};

class ActiveChannelComponent : public juce::Component, public widgets::HasHue, public juce::Button::Listener
{
public:
    ActiveChannelComponent(std::weak_ptr<controlpanel_model::LinqoraDevice> device, int direction, int index);
    ~ActiveChannelComponent() override;

    void refreshState();
    bool isOn() const { return button.getToggleState(); }
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    widgets::LabeledOnOffButton& getButton() { return button; }

private:
    std::weak_ptr<controlpanel_model::LinqoraDevice> device;
    int direction;
    int index;
    widgets::LabeledOnOffButton button;
};

class ChannelComponent : public juce::Component, public widgets::HasHue
{
public:
    class Meter : public juce::Component, public widgets::HasHue, public juce::SettableTooltipClient
    {
    public:
        static constexpr float kStep = 1.0f / 60.0f;
        static constexpr int64_t kPeakHoldMs = 1500;

        Meter(int hue, std::function<int64_t()> nowMs);

        // A fresh value: raises the peak and the level, or decays.
        void show(float value);
        void decay();
        void paint(juce::Graphics& g) override;

        float getLevel() const { return level; }
        float getPeak() const { return peak; }
        juce::Colour getColour() const { return colour; }

    private:
        float level = 0.0f;
        float peak = 0.0f;
        int64_t peakTimeMs = 0;
        juce::Colour colour;
        std::function<int64_t()> nowMs;
    };

    ChannelComponent(std::weak_ptr<controlpanel_model::LinqoraDevice> device, int direction, int index,
                     std::function<int64_t()> nowMs);

    void updateName();
    // The channel's current value from the record's level snapshot.
    float getLevel() const;
    int getPreferredWidth() const { return parts.isPairHalf() ? 20 : 40; }
    // No gap after the left half of a pair, so that the halves touch.
    int getGapAfter() const { return parts.side.find('L') == std::string::npos ? 4 : 0; }

    void paint(juce::Graphics& g) override;
    void resized() override;

    const ChannelNameParts& getParts() const { return parts; }
    juce::Label& getNameLabel() { return nameLabel; }
    Meter& getMeter() { return meter; }
    ActiveChannelComponent* getToggle() { return toggle.get(); }
    int getIndex() const { return index; }

private:
    std::weak_ptr<controlpanel_model::LinqoraDevice> device;
    int direction;
    int index;
    ChannelNameParts parts;
    widgets::SmallLabel nameLabel{""};
    Meter meter;
    std::unique_ptr<ActiveChannelComponent> toggle;
};

class ChannelGroupComponent : public juce::Component, public widgets::HasHue
{
public:
    explicit ChannelGroupComponent(int direction);

    void setChannels(const std::string& name, std::vector<std::unique_ptr<ChannelComponent>> channels);
    void refresh();
    int getPreferredWidth() const;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& getNameLabel() { return nameLabel; }
    std::vector<std::unique_ptr<ChannelComponent>>& getChannels() { return channels; }

private:
    std::vector<std::unique_ptr<ChannelComponent>> channels;
    widgets::SmallLabel nameLabel{""};
};

class ChannelListComponent : public juce::Component
{
public:
    class ScrollableList : public juce::Component
    {
    public:
        explicit ScrollableList(std::vector<std::unique_ptr<ChannelGroupComponent>>& groups);
        void resized() override;

    private:
        std::vector<std::unique_ptr<ChannelGroupComponent>>& groups;
    };

    ChannelListComponent(int direction, std::function<int64_t()> nowMs);
    ~ChannelListComponent() override;

    void setDevice(std::shared_ptr<controlpanel_model::LinqoraDevice> device);
    void rebuild();
    void refresh();
    void updateMeters(bool fresh);

    void paint(juce::Graphics& g) override;
    void resized() override;

    std::vector<std::unique_ptr<ChannelGroupComponent>>& getGroups() { return groups; }
    AudioConfigTitle* getTitle() { return title.get(); }
    BitRateComponent* getBitRate() { return bitRate.get(); }
    juce::Viewport& getViewport() { return viewport; }

private:
    int direction;
    std::function<int64_t()> nowMs;
    std::weak_ptr<controlpanel_model::LinqoraDevice> device;
    std::vector<std::unique_ptr<ChannelGroupComponent>> groups;
    std::unique_ptr<AudioConfigTitle> title;
    std::unique_ptr<BitRateComponent> bitRate;
    juce::Viewport viewport;
    std::unique_ptr<ScrollableList> list;
};
} // namespace vostrel

class ChannelConfigTab : public juce::Component
{
public:
    static constexpr int kMeterPeriodMs = 30;
    static constexpr int kReadPeriodMs = 10;

    struct Hooks
    {
        std::function<int64_t()> nowMs; // empty: the steady clock
        foundation::TimerHooks meterTimer;
        foundation::TimerHooks readTimer;
        UsbBandwidth::Hooks bandwidth;
        // Runs the level reads; each on a thread of its own when empty.
        editor_link::BackgroundReadRunner runLevelRead;
    };

    explicit ChannelConfigTab(Hooks hooks = {});
    ~ChannelConfigTab() override;

    void setDevice(std::shared_ptr<controlpanel_model::LinqoraDevice> device);
    void rebuild();
    void resized() override;

    // The timers' work: copy the unit's levels; show them on the meters.
    // The unit's answer may take long (up to the driver call's bounds on a
    // driver host that stopped answering), so the reading tick only sends a
    // read unless one is out, and takes up one that has ended.
    void readLevels();
    void updateMeters();

    vostrel::ChannelListComponent& getInputList() { return inputList; }
    vostrel::ChannelListComponent& getOutputList() { return outputList; }
    Separator& getSeparator() { return separator; }
    UsbBandwidth& getBandwidth() { return bandwidth; }

private:
    bool isConfigurable() const;

    std::function<int64_t()> nowMs;
    std::weak_ptr<controlpanel_model::LinqoraDevice> device;
    vostrel::ChannelListComponent inputList;
    vostrel::ChannelListComponent outputList;
    Separator separator;
    UsbBandwidth bandwidth;
    bool levelsFresh = false;
    foundation::HookableTimer meterTimer;
    foundation::HookableTimer readTimer;
    // Holds the unit's record while it reads; a closing tab waits for none.
    editor_link::BackgroundRead<bool> levelRead;
};
} // namespace linqora::controlpanel
