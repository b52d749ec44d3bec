#pragma once

// Around a drawing of the analog effect block, one toggle per source that
// can be sent through it: the twelve tracks, the delay, the reverb and the
// external input. A toggle whose pre/post parameter is 0 is drawn joined to
// the block by an arrow; a click writes the other value, and the drawing
// follows once the value comes back through the listener. A track running
// the MIDI machine shows a socket and takes no clicks. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

struct RoutingEntry
{
    juce::String label;
    int index = -1;          // track 0..11, 13..15 the effects, -1 a placeholder
    juce::String parameter;  // the pre/post parameter
    int sourceKind = 0;      // 1 the track's sound, 2 the FX track, 0 none
};

namespace routing
{
constexpr juce::uint32 kBackground = 0xff1e1e1e;
constexpr juce::uint32 kJoined = 0xff8c4e4f;   // the block's red at 60 %
constexpr juce::uint32 kApart = 0xff5b3939;    // at one third
constexpr juce::uint32 kLightText = 0xfff0f0f0;
constexpr juce::uint32 kDimText = 0xff646464;
constexpr juce::uint32 kSocket = 0x55d56f71;
constexpr int kBarWidth = 369;
constexpr int kBarHeight = 19;
constexpr int kButtonWidth = 34;
constexpr int kButtonHeight = 52;

// Each channel times 1/1.4, truncated: the look of a held toggle.
juce::Colour darkened(juce::Colour colour);
void fillTriangle(juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c);
void drawMidiIcon(juce::Graphics& g, juce::Rectangle<int> area);
} // namespace routing

// One routing toggle, on a track's sound or on the FX track's object.
class TrackRoutingButton : public juce::Button, public editor_core::MachineDataObject::Listener<int>
{
public:
    static constexpr int kJoinedState = 1;
    static constexpr int kApartState = 2;
    static constexpr int kMidiState = 3;

    TrackRoutingButton(int index, const RoutingEntry& entry, WembelAudioProcessor& processor,
                       editor_core::MachineDataObject* dataObject, const juce::String& machineParameter);
    ~TrackRoutingButton() override;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void clicked() override;
    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    int state = kJoinedState;
    const int index;
    const juce::String label;
    const juce::Identifier routingParameter;
    const juce::Identifier machineParameter;
    int machineType = -1;
    int routingValue = 0;

private:
    void applyStateRule();
};

// Holds the empty place in the lower row.
class EmptyRoutingButton : public juce::Button
{
public:
    EmptyRoutingButton();
    ~EmptyRoutingButton() override;
    void paintButton(juce::Graphics&, bool, bool) override {}
};

class TrackRoutingPanel : public vostrel::Panel, public editor_core::MachineDataObject::Listener<int>
{
public:
    explicit TrackRoutingPanel(WembelAudioProcessor& processor);
    ~TrackRoutingPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    static std::vector<RoutingEntry> makeEntries();

    std::vector<RoutingEntry> entries;
    std::vector<std::unique_ptr<juce::Button>> buttons;
};
} // namespace linqora::pembrak
