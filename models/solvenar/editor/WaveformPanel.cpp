/*
 * Supplies the buttons, trace generators and layout that the shared waveform base works with. The
 * constructor makes the toggles and generators first and then hands them over in one startTraces
 * call, which ties a toggle, a state key, a trace and a colour together in each row. From then on
 * this class handles the layout: resized() places two rows of controls with the scrolling display
 * between them, and takes the display's context off while bounds change.
 */
#include "models/solvenar/editor/WaveformPanel.h"

#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <algorithm>
#include <cmath>

namespace linqora::solvenar
{
namespace
{
constexpr juce::uint32 kSelectorFill = 0xff646464;
constexpr juce::uint32 kButtonText = 0xff1e1e1e;
constexpr juce::uint8 kOnAlpha = 0xff;
// 0x57 is 87 of 255, so a button that is off keeps about a third of its colour's strength.
constexpr juce::uint8 kOffAlpha = 0x57;
constexpr float kButtonFontHeight = 11.0f;
constexpr float kLineAlpha = 1.0f;
constexpr float kBandAlpha = 0.5f;
constexpr int kChannelRadioGroup = 1;
constexpr int kSpeedRadioGroup = 2;
constexpr double kSelectorShare = 0.33;
constexpr int kButtonGap = 4;
// The hue a modulation toggle takes while on.
constexpr int kEnvelopeHue = 1;
constexpr int kLfoHue = 2;
constexpr int kTriggerHue = 5;
constexpr int kFollowerHue = 7;
// Layout.
constexpr int kInset = 4;
constexpr int kRowHeight = 20;
constexpr int kChannelSelectorWidth = 102;
constexpr int kCells = 7;
constexpr int kLeft = 6;

// A negative width or height becomes zero while the position stays as given, so a panel too small
// for its controls yields empty bounds.
juce::Rectangle<int> clamped(int x, int y, int w, int h)
{
    return {x, y, std::max(0, w), std::max(0, h)};
}

} // namespace

WaveformPanel::SimpleButton::SimpleButton(const juce::String& name) : juce::Button(name)
{
    setClickingTogglesState(true);
}

// The label is the component's name. Both colours are looked up by id, so whoever creates a button
// must set them on it, as the selector row and the panel's constructor do.
void WaveformPanel::SimpleButton::paintButton(juce::Graphics& g, bool, bool)
{
    g.setColour(findColour(kButtonColourId).withAlpha(getToggleState() ? kOnAlpha : kOffAlpha));
    g.fillRect(getLocalBounds());
    g.setFont(juce::Font("Grotesk Text 55", kButtonFontHeight, juce::Font::plain));
    g.setColour(findColour(kButtonTextColourId));
    g.drawText(getName(), getLocalBounds(), juce::Justification::centred, true);
}

WaveformPanel::SelectorRow::SelectorRow(int radioGroup, std::initializer_list<const char*> texts)
    : WaveformSelectorBase(radioGroup)
{
    // The order of the texts gives the buttons their indices, which also fixes their places from
    // left to right.
    for (const char* text : texts)
    {
        auto& button = addButton(std::make_unique<SimpleButton>(text));
        button.setColour(kButtonColourId, juce::Colour(kSelectorFill));
        button.setColour(kButtonTextColourId, juce::Colour(kButtonText));
    }
}

void WaveformPanel::SelectorRow::resized()
{
    const int step = static_cast<int>(std::nearbyint(getWidth() * kSelectorShare));
    const int count = getNumButtons();
    for (int i = 0; i < count; ++i)
    {
        // A row 96 wide has a step of 31.68, rounded to 32, so three buttons of 28 start at 0, 32
        // and 64. The last one is also held to end no further than one gap past the row's edge.
        int width = step - kButtonGap;
        if (i == count - 1)
            width = std::min(width, getWidth() + kButtonGap - (count - 1) * step);
        getButton(i)->setBounds(clamped(i * step, 0, width, getHeight()));
    }
}

WaveformPanel::ChannelSelector::ChannelSelector() : SelectorRow(kChannelRadioGroup, {"L+R", "L", "R"}) {}

WaveformPanel::SpeedSelector::SpeedSelector() : SelectorRow(kSpeedRadioGroup, {"Fast", "Medium", "Slow"}) {}

// Base classes are constructed before members, so the base's constructor receives references to
// selectors that do not exist yet and must do no more than keep them.
WaveformPanel::WaveformPanel(SolvenarAudioProcessor& owner)
    : WaveformPanelBase(owner, channelSelector, speedSelector)
{
    // The names follow the order of the Toggle enum, since the index k is later used as a Toggle.
    // The colour table below has to keep the same order.
    static constexpr std::array<const char*, numToggles> kToggleNames = {"Envelope", "Follower", "LFO", "Trigger",
                                                                         "Freeze"};
    for (size_t k = 0; k < toggles.size(); ++k)
        toggles[k] = std::make_unique<SimpleButton>(kToggleNames[k]);

    // The first argument picks input (0) or output (1), the second the channel.
    generators.input0 = getAudioTrace(0, 0);
    generators.input1 = getAudioTrace(0, 1);
    generators.output0 = getAudioTrace(1, 0);
    generators.output1 = getAudioTrace(1, 1);
    generators.follower0 = getFollowerTrace(0);
    generators.follower1 = getFollowerTrace(1);
    generators.envelope = std::make_shared<UnipolarPathGenerator>(1);
    generators.lfo = std::make_shared<BipolarPathGenerator>(1);
    generators.trigger = std::make_shared<UnipolarPathGenerator>(1);
    // Drawn as lines, opaque; the followers as bands, half transparent.
    for (auto* line : std::initializer_list<WaveformPathGeneratorBase*>{generators.envelope.get(), generators.lfo.get(),
                                                                        generators.trigger.get()})
        line->setLineMode(true);

    static constexpr std::array<juce::uint32, numToggles> kToggleColours = {
        kEnvelopeColour, kFollowerColour, kLfoColour, kTriggerColour, kFreezeColour};
    for (size_t k = 0; k < toggles.size(); ++k)
    {
        toggles[k]->setColour(kButtonTextColourId, juce::Colour(kButtonText));
        toggles[k]->setColour(kButtonColourId, juce::Colour(kToggleColours[k]));
    }

    const auto line = [](juce::uint32 colour) { return juce::Colour(colour).withAlpha(kLineAlpha); };
    // The rows dereference the toggles and read the generators, so both must be filled before this
    // call. Freeze has no trace of its own and is passed separately.
    startTraces({{&getToggle(envelopeToggle), WaveformPanelEnvelopeVisible, true, {generators.envelope},
                  SolvenarAudioProcessor::kEnvelopeTrace, kControlRate, kEnvelopeHue, line(kEnvelopeColour)},
                 {&getToggle(followerToggle), WaveformPanelFollowerVisible, false,
                  {generators.follower0, generators.follower1}, SolvenarAudioProcessor::kFollowerTrace, kControlRate,
                  kFollowerHue, juce::Colour(kFollowerColour).withAlpha(kBandAlpha)},
                 {&getToggle(lfoToggle), WaveformPanelLfoVisible, false, {generators.lfo},
                  SolvenarAudioProcessor::kLfoTrace, kControlRate, kLfoHue, line(kLfoColour)},
                 {&getToggle(triggerToggle), WaveformPanelTriggerVisible, false, {generators.trigger},
                  SolvenarAudioProcessor::kTriggerTrace, kControlRate, kTriggerHue, line(kTriggerColour)}},
                getToggle(freezeToggle));
    addAndMakeVisible(channelSelector);
    addAndMakeVisible(speedSelector);
    for (auto& toggle : toggles)
        addAndMakeVisible(*toggle);
}

void WaveformPanel::resized()
{
    auto& display = getDisplay();
    // The context comes back at the very end of this method, so a return added in between would
    // leave the display detached.
    display.detachContext();
    const int W = std::max(0, getWidth() - kInset);
    const int H = std::max(0, getHeight() - kInset);
    const int T = std::min(H, kRowHeight);
    const int R = H - T;
    const int Cw = std::min(W, kChannelSelectorWidth);
    // A panel 400 wide gives W = 396 and v = 396 / 7 - 2 = 54 in whole numbers, the width reserved
    // for one toggle.
    const int v = W / kCells - 2;
    const int T2 = std::min(R, kRowHeight);

    channelSelector.setBounds(clamped(kLeft, kInset, std::max(0, Cw - 4) - 2, std::max(0, T - 4) + 2));

    int right = W + 2;
    const int left = Cw + 2;
    // Placed from right to left, so on screen they read envelope, follower, trigger, LFO. With W =
    // 396 the slots begin at 344, 290, 236 and 182. When space runs short, the envelope is the
    // first to shrink, down to zero width.
    for (const Toggle toggle : {lfoToggle, triggerToggle, followerToggle, envelopeToggle})
    {
        const int s = std::max(0, std::min(right - left, v));
        const int x = right - s;
        const int width = std::max(0, s - 4) - (toggle == lfoToggle ? 2 : 0);
        getToggle(toggle).setBounds(clamped(x + 2, kInset, width, std::max(0, T - 2)));
        right = x;
    }

    const int y2 = getHeight() - 2 - T2;
    const int S = std::min(W, 3 * v);
    speedSelector.setBounds(clamped(kLeft, y2, std::max(0, S - 4) - 2, std::max(0, T2 - 4) + 2));
    // With W = 396 and S = 162, f is 54 and Freeze starts at 396 - 54 + 4 = 346, exactly below the
    // LFO toggle.
    const int f = std::min(W - S, v);
    getToggle(freezeToggle).setBounds(clamped(W - f + 4, y2, std::max(0, f - 4) - 2, std::max(0, T2 - 2)));

    // For a panel 200 high, R is 176 and D is 148. The display then covers y = 26 to 174 and ends
    // four pixels above the lower row at 178.
    const int D = std::max(0, std::max(0, R - T2 - 4) - 4);
    const auto area = clamped(kLeft, T + 6, W - 8, D);
    display.setBounds(area);
    // The traces get the same rectangle as the display, so the two must change together.
    placeTraces(area);
    display.attachContext();
}
} // namespace linqora::solvenar
