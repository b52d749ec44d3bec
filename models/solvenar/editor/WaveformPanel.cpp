#include "models/solvenar/editor/WaveformPanel.h"

#include "editor/core/SamplePublisher.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SharedStateIdentifiers.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <algorithm>
#include <cmath>

namespace linqora::solvenar
{
namespace
{
using editor_core::SamplePublisher;

constexpr juce::uint32 kSelectorFill = 0xff646464;
constexpr juce::uint32 kButtonText = 0xff1e1e1e;
constexpr juce::uint8 kOnAlpha = 0xff;
constexpr juce::uint8 kOffAlpha = 0x57;
constexpr float kButtonFontHeight = 11.0f;
constexpr float kLineAlpha = 1.0f;
constexpr float kBandAlpha = 0.5f;
constexpr int kChannelRadioGroup = 1;
constexpr int kSpeedRadioGroup = 2;
constexpr double kSelectorShare = 0.33;
constexpr int kButtonGap = 4;
constexpr int kDefaultChannels = 0;
constexpr int kDefaultSpeed = 1;
constexpr int kDefaultScale = 100;
constexpr float kPercent = 100.0f;
constexpr float kReferenceRate = 48000.0f;
constexpr int kFastFactor = 64;
constexpr int kMediumFactor = 256;
constexpr int kSlowFactor = 1024;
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
// Control-signal channels of the processor's group-2 bus 0.
constexpr int kEnvelopeChannel = 0;
constexpr int kFollowerChannel = 1;
constexpr int kTriggerChannel = 2;
constexpr int kLfoChannel = 3;

juce::Rectangle<int> clamped(int x, int y, int w, int h)
{
    return {x, y, std::max(0, w), std::max(0, h)};
}

// Colour 0 of the hue's palette entry.
juce::Colour hueColour(juce::LookAndFeel& look, int hue)
{
    if (auto* family = dynamic_cast<widgets::LookAndFeelVostrel*>(&look))
        return family->getHueColours(hue).bright;
    using Look = widgets::LookAndFeelVostrel;
    static const auto palette = Look::makeHuePalette();
    const int entry = hue >= 0 && hue < Look::kNumHues ? hue : Look::kNumHues - 1;
    return palette[static_cast<size_t>(entry)].bright;
}
} // namespace

WaveformPanel::SimpleButton::SimpleButton(const juce::String& name) : juce::Button(name)
{
    setClickingTogglesState(true);
}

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
        int width = step - kButtonGap;
        if (i == count - 1)
            width = std::min(width, getWidth() + kButtonGap - (count - 1) * step);
        getButton(i)->setBounds(clamped(i * step, 0, width, getHeight()));
    }
}

WaveformPanel::ChannelSelector::ChannelSelector() : SelectorRow(kChannelRadioGroup, {"L+R", "L", "R"}) {}

WaveformPanel::SpeedSelector::SpeedSelector() : SelectorRow(kSpeedRadioGroup, {"Fast", "Medium", "Slow"}) {}

WaveformPanel::WaveformPanel(SolvenarAudioProcessor& owner)
    : processor(owner), state(owner.getSolvenarState()), preferences(owner.getPreferences())
{
    display = std::make_shared<ScrollingAudioDisplay>(uiScale());
    delaySubscriber = std::make_shared<DelaySubscriber>(*this);

    static constexpr std::array<const char*, numToggles> kToggleNames = {"Envelope", "Follower", "LFO", "Trigger",
                                                                         "Freeze"};
    for (size_t k = 0; k < toggles.size(); ++k)
        toggles[k] = std::make_unique<SimpleButton>(kToggleNames[k]);

    generators.input0 = std::make_shared<AudioPathGenerator>(0);
    generators.output0 = std::make_shared<AudioPathGenerator>(0);
    generators.input1 = std::make_shared<AudioPathGenerator>(0);
    generators.output1 = std::make_shared<AudioPathGenerator>(0);
    generators.envelope = std::make_shared<UnipolarPathGenerator>(1);
    generators.follower0 = std::make_shared<EnvFollowerPathGenerator>(1);
    generators.follower1 = std::make_shared<EnvFollowerPathGenerator>(1);
    generators.lfo = std::make_shared<BipolarPathGenerator>(1);
    generators.trigger = std::make_shared<UnipolarPathGenerator>(1);

    stereo = processor.getChannelCountOfBus(true, 0) > 1 && processor.getChannelCountOfBus(false, 0) > 1;
    for (const auto& generator : std::initializer_list<std::shared_ptr<WaveformPathGeneratorBase>>{
             generators.input0, generators.output0, generators.envelope, generators.follower0, generators.lfo,
             generators.trigger})
        display->addPathGenerator(generator);
    if (stereo)
        for (const auto& generator : std::initializer_list<std::shared_ptr<WaveformPathGeneratorBase>>{
                 generators.input1, generators.output1, generators.follower1})
            display->addPathGenerator(generator);

    traces = {{envelopeToggle, WaveformPanelEnvelopeVisible, true, {generators.envelope}},
              {followerToggle, WaveformPanelFollowerVisible, false, {generators.follower0, generators.follower1}},
              {lfoToggle, WaveformPanelLfoVisible, false, {generators.lfo}},
              {triggerToggle, WaveformPanelTriggerVisible, false, {generators.trigger}}};
    toggleHues = {{generators.envelope.get(), kEnvelopeHue},
                  {generators.lfo.get(), kLfoHue},
                  {generators.trigger.get(), kTriggerHue},
                  {generators.follower0.get(), kFollowerHue},
                  {generators.follower1.get(), kFollowerHue}};
    for (const auto& trace : traces)
        for (const auto& generator : trace.generators)
        {
            generator->setVisible(false);
            generator->setRate(kControlRate);
        }
    // Drawn as lines from the start, so their colours are opaque at once.
    for (auto* line : std::initializer_list<WaveformPathGeneratorBase*>{generators.envelope.get(), generators.lfo.get(),
                                                                        generators.trigger.get()})
        line->setLineMode(true);

    addAndMakeVisible(*display);
    channelSelector.setSelectedIndex(state.getIntProperty(WaveformPanelVisibleChannels, kDefaultChannels));
    speedSelector.setSelectedIndex(state.getIntProperty(WaveformPanelSpeed, kDefaultSpeed));
    addAndMakeVisible(channelSelector);
    addAndMakeVisible(speedSelector);
    channelSelector.addChangeListener(this);
    speedSelector.addChangeListener(this);

    static constexpr std::array<juce::uint32, numToggles> kToggleColours = {
        kEnvelopeColour, kFollowerColour, kLfoColour, kTriggerColour, kFreezeColour};
    for (size_t k = 0; k < toggles.size(); ++k)
    {
        auto& toggle = *toggles[k];
        toggle.setColour(kButtonTextColourId, juce::Colour(kButtonText));
        toggle.setColour(kButtonColourId, juce::Colour(kToggleColours[k]));
        addAndMakeVisible(toggle);
    }
    for (const auto& trace : traces)
    {
        const bool on = state.getBoolProperty(trace.key, trace.defaultOn);
        getToggle(trace.toggle).setToggleState(on, juce::dontSendNotification);
        showTrace(trace, on);
        getToggle(trace.toggle).onClick = [this, &trace] {
            const bool shown = getToggle(trace.toggle).getToggleState();
            state.setBoolProperty(trace.key, shown);
            showTrace(trace, shown);
        };
    }
    getToggle(freezeToggle).onClick = [this] { display->setFrozen(getToggle(freezeToggle).getToggleState()); };

    auto& publisher = processor.getSamplePublisher();
    const auto subscribe = [&publisher](int group, int bus, int channel,
                                        std::shared_ptr<WaveformPathGeneratorBase> generator) {
        publisher.addListener(group, bus, channel, std::weak_ptr<editor_core::SampleSubscriberIfc>(generator));
    };
    constexpr int kTraceBus = SolvenarAudioProcessor::kTraceBus;
    subscribe(SamplePublisher::kHostInputGroup, 0, 0, generators.input0);
    subscribe(SamplePublisher::kOutputGroup, 0, 0, generators.output0);
    subscribe(SamplePublisher::kHostInputGroup, 0, 1, generators.input1);
    subscribe(SamplePublisher::kOutputGroup, 0, 1, generators.output1);
    subscribe(SamplePublisher::kControlGroup, kTraceBus, kEnvelopeChannel, generators.envelope);
    subscribe(SamplePublisher::kControlGroup, kTraceBus, kFollowerChannel, generators.follower0);
    subscribe(SamplePublisher::kControlGroup, kTraceBus, kFollowerChannel, generators.follower1);
    subscribe(SamplePublisher::kControlGroup, kTraceBus, kLfoChannel, generators.lfo);
    subscribe(SamplePublisher::kControlGroup, kTraceBus, kTriggerChannel, generators.trigger);
    publisher.addListener(SamplePublisher::kHostInputGroup, std::nullopt, std::nullopt,
                          std::weak_ptr<editor_core::SampleSubscriberIfc>(delaySubscriber));
    publisher.requestResetSubscribers();

    if (preferences != nullptr)
        preferences->addListener(this);
    state.addChangeListener(this);
    refreshDisplayVisibility();
    setHue(hue);
}

WaveformPanel::~WaveformPanel()
{
    cancelPendingUpdate();
    state.removeChangeListener(this);
    if (preferences != nullptr)
        preferences->removeListener(this);
    channelSelector.removeChangeListener(this);
    speedSelector.removeChangeListener(this);
}

float WaveformPanel::uiScale() const
{
    return static_cast<float>(state.getIntProperty(foundation::ids::UIScale, kDefaultScale)) / kPercent;
}

void WaveformPanel::refreshDisplayVisibility()
{
    display->setVisible(preferences == nullptr || ! preferences->getIsShowingWelcomeScreen());
}

void WaveformPanel::showTrace(const Trace& trace, bool on)
{
    for (const auto& generator : trace.generators)
        generator->setVisible(on);
    updateToggleHue(trace.toggle, *trace.generators.front());
}

void WaveformPanel::updateToggleHue(Toggle toggle, const WaveformPathGeneratorBase& generator)
{
    auto& button = getToggle(toggle);
    const auto found = toggleHues.find(&generator);
    button.setHue(button.getToggleState() && found != toggleHues.end() ? found->second : hue);
}

void WaveformPanel::applyPathColour(WaveformPathGeneratorBase& generator, juce::Colour colour)
{
    const auto shown = colour.withAlpha(generator.isLineMode() ? kLineAlpha : kBandAlpha);
    generator.setColours(shown, shown);
}

std::array<std::vector<std::shared_ptr<WaveformPathGeneratorBase>>, 2> WaveformPanel::channelGroups() const
{
    return {{{generators.input0, generators.output0, generators.follower0},
             {generators.input1, generators.output1, generators.follower1}}};
}

void WaveformPanel::setSpeed(int index)
{
    const int factor = index == 0 ? kFastFactor : index == 1 ? kMediumFactor : kSlowFactor;
    for (const auto& generator : display->getPathGenerators())
        generator->setBlockSize(
            static_cast<int>(static_cast<float>(factor) * static_cast<float>(generator->getRate()) / kReferenceRate));
}

void WaveformPanel::resized()
{
    display->detachContext();
    const int W = std::max(0, getWidth() - kInset);
    const int H = std::max(0, getHeight() - kInset);
    const int T = std::min(H, kRowHeight);
    const int R = H - T;
    const int Cw = std::min(W, kChannelSelectorWidth);
    const int v = W / kCells - 2;
    const int T2 = std::min(R, kRowHeight);

    channelSelector.setBounds(clamped(kLeft, kInset, std::max(0, Cw - 4) - 2, std::max(0, T - 4) + 2));

    int right = W + 2;
    const int left = Cw + 2;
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
    const int f = std::min(W - S, v);
    getToggle(freezeToggle).setBounds(clamped(W - f + 4, y2, std::max(0, f - 4) - 2, std::max(0, T2 - 2)));

    const int D = std::max(0, std::max(0, R - T2 - 4) - 4);
    const auto area = clamped(kLeft, T + 6, W - 8, D);
    display->setBounds(area);

    const float scale = uiScale();
    for (auto* line : std::initializer_list<WaveformPathGeneratorBase*>{generators.envelope.get(),
                                                                        generators.trigger.get(), generators.lfo.get()})
    {
        line->setLane(WaveformPathGeneratorBase::kWholeLane);
        line->setLineMode(true);
        line->setBounds(area);
        line->setScale(scale);
    }

    const auto groups = channelGroups();
    const int q = channelSelector.getSelectedIndex();
    const int h2 = D / 2;
    const auto place = [&](const std::vector<std::shared_ptr<WaveformPathGeneratorBase>>& group,
                           std::optional<int> lane, juce::Rectangle<int> bounds) {
        for (const auto& generator : group)
        {
            if (lane)
                generator->setLane(*lane);
            generator->setBounds(bounds);
            generator->setScale(scale);
        }
    };
    const auto hidden = area.withHeight(0);
    switch (q)
    {
        case 0:
            place(groups[0], WaveformPathGeneratorBase::kUpperLane, area.withHeight(h2 < 2 ? 0 : h2 - 1));
            place(groups[1], WaveformPathGeneratorBase::kLowerLane,
                  clamped(area.getX(), area.getY() + h2 + 1, area.getWidth(), D - h2 - 1 < 1 ? 0 : D - h2 - 1));
            break;
        case 1:
            place(groups[0], WaveformPathGeneratorBase::kWholeLane, area);
            place(groups[1], 0, hidden);
            break;
        case 2:
            place(groups[0], 0, hidden);
            place(groups[1], WaveformPathGeneratorBase::kWholeLane, area);
            break;
        default:
            place(groups[0], std::nullopt, {});
            place(groups[1], std::nullopt, {});
            break;
    }
    display->attachContext();
}

void WaveformPanel::setHue(int newHue)
{
    vostrel::Panel::setHue(newHue);
    display->setBackgroundColour(findColour(kBackgroundColourId));
    const auto output = hueColour(getLookAndFeel(), hue);
    for (auto* input : {generators.input0.get(), generators.input1.get()})
        input->setColours(juce::Colour(kInputColour), juce::Colour(kInputColour));
    for (auto* out : {generators.output0.get(), generators.output1.get()})
        out->setColours(output.withAlpha(1.0f), output.withAlpha(1.0f));
    applyPathColour(*generators.envelope, juce::Colour(kEnvelopeColour));
    applyPathColour(*generators.follower0, juce::Colour(kFollowerColour));
    applyPathColour(*generators.follower1, juce::Colour(kFollowerColour));
    applyPathColour(*generators.lfo, juce::Colour(kLfoColour));
    applyPathColour(*generators.trigger, juce::Colour(kTriggerColour));
    for (const auto& trace : traces)
        updateToggleHue(trace.toggle, *trace.generators.front());
}

void WaveformPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &channelSelector)
    {
        state.setIntProperty(WaveformPanelVisibleChannels, channelSelector.getSelectedIndex());
        resized();
        return;
    }
    if (source == &speedSelector)
    {
        state.setIntProperty(WaveformPanelSpeed, speedSelector.getSelectedIndex());
        setSpeed(speedSelector.getSelectedIndex());
        return;
    }
    if (source != &state)
        return;
    const auto key = state.getCurrentMessage();
    if (key == WaveformPanelVisibleChannels)
    {
        channelSelector.setSelectedIndex(state.getIntProperty(WaveformPanelVisibleChannels, kDefaultChannels));
        resized();
    }
    else if (key == WaveformPanelSpeed)
    {
        const int index = state.getIntProperty(WaveformPanelSpeed, kDefaultSpeed);
        speedSelector.setSelectedIndex(index);
        setSpeed(index);
    }
    else if (key == foundation::ids::UIScale)
    {
        display->setScale(uiScale());
        display->detachContext();
        display->attachContext();
        display->resized();
        resized();
    }
    else
        for (const auto& trace : traces)
            if (key == trace.key)
            {
                const bool on = state.getBoolProperty(trace.key, trace.defaultOn);
                getToggle(trace.toggle).setToggleState(on, juce::dontSendNotification);
                showTrace(trace, on);
            }
}

void WaveformPanel::handleAsyncUpdate()
{
    refreshDisplayVisibility();
    const int rate = std::max(kLowestAudioRate, static_cast<int>(processor.getSampleRate()));
    for (auto* audio : {generators.input0.get(), generators.output0.get(), generators.input1.get(),
                        generators.output1.get()})
        audio->setRate(rate);
    setSpeed(state.getIntProperty(WaveformPanelSpeed, kDefaultSpeed));
    processor.getSamplePublisher().requestResetSubscribers();
}
} // namespace linqora::solvenar
