/*
 * Connects the audio, follower and signal traces to the display, the sample publisher and the
 * plug-in state. The constructor only creates the objects; startTraces registers them, restores
 * the stored choices and starts the listening, so it must run before the panel can follow
 * anything. After that, selectors and buttons write their choice to the state, and
 * changeListenerCallback applies choices that arrive from there. Stream and preference changes
 * both end in handleAsyncUpdate, which renews rates and block sizes on the message thread.
 */
#include "models/solvenar/editor/shared/WaveformPanelBase.h"

#include "editor/core/SamplePublisher.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SharedStateIdentifiers.h"
#include "models/solvenar/model/bases/SolvenarProcessorBase.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <algorithm>

namespace linqora::solvenar
{
namespace
{
using editor_core::SamplePublisher;

constexpr int kDefaultChannels = 0;
// Speed index 1 selects kMediumFactor in applySpeed.
constexpr int kDefaultSpeed = 1;
constexpr int kDefaultScale = 100;
constexpr float kPercent = 100.0f;
// The three factors below are samples per display step at this rate; applySpeed scales them to
// each trace's own rate.
constexpr float kReferenceRate = 48000.0f;
constexpr int kFastFactor = 64;
constexpr int kMediumFactor = 256;
constexpr int kSlowFactor = 1024;
// Given to the generators' constructors. Input and output audio traces both get this one, so it is
// not the `group` argument of getAudioTrace.
constexpr int kAudioTraceGroup = 0;
constexpr int kSignalTraceGroup = 1;
// Channel selector indices.
constexpr int kBothChannels = 0;
constexpr int kLeftChannel = 1;
constexpr int kRightChannel = 2;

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
    // Under a foreign look-and-feel the palette is built once and reused; a hue outside it,
    // negative ones included, takes the last entry.
    static const auto palette = Look::makeHuePalette();
    const int entry = hue >= 0 && hue < Look::kNumHues ? hue : Look::kNumHues - 1;
    return palette[static_cast<size_t>(entry)].bright;
}
} // namespace

WaveformPanelBase::WaveformPanelBase(SolvenarProcessorBase& owner, WaveformSelectorBase& channels,
                                     WaveformSelectorBase& speeds)
    : state(owner.getSolvenarState()),
      processor(owner),
      preferences(owner.getPreferences()),
      channelSelector(channels),
      speedSelector(speeds)
{
    display = std::make_shared<ScrollingAudioDisplay>(uiScale());
    delaySubscriber = std::make_shared<DelaySubscriber>(*this);
    for (auto& group : audio)
        for (auto& channel : group)
            channel = std::make_shared<AudioPathGenerator>(kAudioTraceGroup);
    for (auto& follower : followers)
        follower = std::make_shared<EnvFollowerPathGenerator>(kSignalTraceGroup);
    // Read once: the display's registrations and the lanes rely on this value for the panel's
    // whole life.
    stereo = processor.getChannelCountOfBus(true, 0) > 1 && processor.getChannelCountOfBus(false, 0) > 1;
}

WaveformPanelBase::~WaveformPanelBase()
{
    // Drops a refresh that is already posted, so that it cannot reach a panel being destroyed.
    cancelPendingUpdate();
    state.removeChangeListener(this);
    if (preferences != nullptr)
        preferences->removeListener(this);
}

const std::shared_ptr<AudioPathGenerator>& WaveformPanelBase::getAudioTrace(int group, int channel) const
{
    // Any group or channel other than 0 means the second one, so the index stays in range.
    return audio[group == 0 ? 0u : 1u][channel == 0 ? 0u : 1u];
}

const std::shared_ptr<EnvFollowerPathGenerator>& WaveformPanelBase::getFollowerTrace(int channel) const
{
    return followers[channel == 0 ? 0u : 1u];
}

bool WaveformPanelBase::isFollower(const WaveformPathGeneratorBase* generator) const
{
    return generator == followers[0].get() || generator == followers[1].get();
}

// The order matters: the table is stored first because the button callbacks refer to its entries,
// and the colours come last, when every trace is in place.
void WaveformPanelBase::startTraces(std::vector<Trace> toggled, juce::Button& freezeButton)
{
    traces = std::move(toggled);
    for (int channel = 0; channel < 2; ++channel)
    {
        if (channel == 1 && ! stereo)
            break;
        display->addPathGenerator(getAudioTrace(0, channel));
        display->addPathGenerator(getAudioTrace(1, channel));
        display->addPathGenerator(getFollowerTrace(channel));
    }
    for (const auto& trace : traces)
        for (const auto& generator : trace.generators)
        {
            // Followers were registered with their channel above and must not be added twice. In
            // mono this also keeps a listed channel-1 follower out of the display, though it still
            // gets its rate.
            if (! isFollower(generator.get()))
                display->addPathGenerator(generator);
            generator->setRate(trace.rate);
        }

    addAndMakeVisible(*display);
    channelSelector.setSelectedIndex(state.getIntProperty(WaveformPanelVisibleChannels, kDefaultChannels));
    speedSelector.setSelectedIndex(state.getIntProperty(WaveformPanelSpeed, kDefaultSpeed));
    channelSelector.addChangeListener(this);
    speedSelector.addChangeListener(this);

    // The traces follow their stored choice from the start, so a button
    // that shows on always has its trace drawn.
    for (const auto& trace : traces)
    {
        const bool on = state.getBoolPropertyOr(trace.key, trace.defaultOn);
        trace.button->setClickingTogglesState(true);
        // Without a notification, restoring a button does not run a click handler that would store
        // the default as a choice.
        trace.button->setToggleState(on, juce::dontSendNotification);
        showTrace(trace, on);
    }
    // Each callback keeps a reference to an element of `traces`, so the vector must not be changed
    // or refilled once this loop has run.
    for (const auto& trace : traces)
        trace.button->onClick = [this, &trace] {
            const bool shown = trace.button->getToggleState();
            state.setBoolProperty(trace.key, shown);
            showTrace(trace, shown);
        };
    // Freezing is not stored in the plug-in state: it starts off and affects this display only.
    freezeButton.setClickingTogglesState(true);
    freezeButton.setToggleState(false, juce::dontSendNotification);
    freezeButton.onClick = [this, &freezeButton] { display->setFrozen(freezeButton.getToggleState()); };

    auto& publisher = processor.getSamplePublisher();
    const auto subscribe = [&publisher](int group, int bus, int channel,
                                        std::shared_ptr<WaveformPathGeneratorBase> generator) {
        // Only a weak pointer is handed over; the panel's shared pointers own the generators, so a
        // subscription does not keep them alive.
        publisher.addListener(group, bus, channel, std::weak_ptr<editor_core::SampleSubscriberIfc>(generator));
    };
    // Both channels are subscribed even in mono, where the display holds only channel 0.
    for (int channel = 0; channel < 2; ++channel)
    {
        subscribe(SamplePublisher::kHostInputGroup, 0, channel, getAudioTrace(0, channel));
        subscribe(SamplePublisher::kOutputGroup, 0, channel, getAudioTrace(1, channel));
    }
    for (const auto& trace : traces)
        for (const auto& generator : trace.generators)
            subscribe(SolvenarProcessorBase::kTraceGroup, SolvenarProcessorBase::kTraceBus, trace.channel, generator);
    publisher.addListener(SamplePublisher::kHostInputGroup, std::nullopt, std::nullopt,
                          std::weak_ptr<editor_core::SampleSubscriberIfc>(delaySubscriber));
    // Requested once all subscribers are added, so that the new ones are covered too.
    publisher.requestResetSubscribers();

    if (preferences != nullptr)
        preferences->addListener(this);
    state.addChangeListener(this);
    refreshDisplayVisibility();
    setHue(hue);
}

float WaveformPanelBase::uiScale() const
{
    // The property is a percentage: 150 gives 1.5, and a missing one gives 1.0.
    return static_cast<float>(state.getIntProperty(foundation::ids::UIScale, kDefaultScale)) / kPercent;
}

void WaveformPanelBase::refreshDisplayVisibility()
{
    display->setVisible(preferences == nullptr || ! preferences->getIsShowingWelcomeScreen());
}

// The button must already show the new state, because refreshButtonHue reads the button and not
// `on`.
void WaveformPanelBase::showTrace(const Trace& trace, bool on)
{
    for (const auto& generator : trace.generators)
        generator->setVisible(on);
    refreshButtonHue(trace);
}

void WaveformPanelBase::refreshButtonHue(const Trace& trace)
{
    if (auto* hued = dynamic_cast<widgets::HasHue*>(trace.button))
        hued->setHue(trace.button->getToggleState() ? trace.hue : hue);
}

void WaveformPanelBase::applySpeed(int index)
{
    // At 44100 Hz and index 0 this gives 64 * 44100 / 48000 = 58.8, cut to 58. The generator's
    // rate must therefore be set before this runs.
    const int factor = index == 0 ? kFastFactor : index == 1 ? kMediumFactor : kSlowFactor;
    for (const auto& generator : display->getPathGenerators())
        generator->setBlockSize(
            static_cast<int>(static_cast<float>(factor) * static_cast<float>(generator->getRate()) / kReferenceRate));
}

void WaveformPanelBase::placeTraces(juce::Rectangle<int> area)
{
    const float scale = uiScale();
    const auto place = [scale](WaveformPathGeneratorBase& generator, int lane, juce::Rectangle<int> bounds) {
        generator.setLane(lane);
        generator.setBounds(bounds);
        generator.setScale(scale);
    };
    for (const auto& trace : traces)
        for (const auto& generator : trace.generators)
            if (! isFollower(generator.get()))
                place(*generator, WaveformPathGeneratorBase::kWholeLane, area);

    // The halves leave two rows free between them: a height of 101 gives 49 rows above, two empty
    // ones and 50 below. Heights too small for a half give 0, not a negative size.
    const int height = area.getHeight();
    const int half = height / 2;
    const auto upper = area.withHeight(half < 2 ? 0 : half - 1);
    const auto lower =
        clamped(area.getX(), area.getY() + half + 1, area.getWidth(), height - half - 1 < 1 ? 0 : height - half - 1);
    // A channel is hidden by a height of 0 and not by setVisible, so a follower's own on/off
    // choice survives a change of channel.
    const auto hidden = area.withHeight(0);
    struct Placement
    {
        int lane;
        juce::Rectangle<int> bounds;
    };
    std::array<Placement, 2> channels;
    // In mono the selector is ignored and channel 0 fills the area.
    switch (stereo ? channelSelector.getSelectedIndex() : kLeftChannel)
    {
        case kBothChannels:
            channels = {{{WaveformPathGeneratorBase::kUpperLane, upper}, {WaveformPathGeneratorBase::kLowerLane, lower}}};
            break;
        case kLeftChannel:
            channels = {{{WaveformPathGeneratorBase::kWholeLane, area}, {0, hidden}}};
            break;
        case kRightChannel:
            channels = {{{0, hidden}, {WaveformPathGeneratorBase::kWholeLane, area}}};
            break;
        default:
            channels = {{{0, hidden}, {0, hidden}}};
            break;
    }
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto& placement = channels[static_cast<size_t>(channel)];
        // The list's type is spelled out because the pointers have two different classes, from
        // which it could not be deduced.
        for (WaveformPathGeneratorBase* generator : std::initializer_list<WaveformPathGeneratorBase*>{
                 getAudioTrace(0, channel).get(), getAudioTrace(1, channel).get(), getFollowerTrace(channel).get()})
            place(*generator, placement.lane, placement.bounds);
    }
}

void WaveformPanelBase::setHue(int newHue)
{
    // Runs first, so that `hue` and the background colour read below are the ones it leaves
    // behind.
    vostrel::Panel::setHue(newHue);
    display->setBackgroundColour(findColour(kBackgroundColourId));
    const auto output = hueColour(getLookAndFeel(), hue);
    for (int channel = 0; channel < 2; ++channel)
    {
        getAudioTrace(0, channel)->setColours(juce::Colour(kInputColour), juce::Colour(kInputColour));
        getAudioTrace(1, channel)->setColours(output.withAlpha(1.0f), output.withAlpha(1.0f));
    }
    for (const auto& trace : traces)
    {
        for (const auto& generator : trace.generators)
            generator->setColours(trace.colour, trace.colour);
        // A button that is off wears the panel's hue, so it has to follow the change; the traces
        // keep their fixed colours.
        refreshButtonHue(trace);
    }
}

void WaveformPanelBase::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &channelSelector)
    {
        state.setIntProperty(WaveformPanelVisibleChannels, channelSelector.getSelectedIndex());
        // The new choice moves the lanes, so the layout has to run again.
        resized();
        return;
    }
    if (source == &speedSelector)
    {
        state.setIntProperty(WaveformPanelSpeed, speedSelector.getSelectedIndex());
        applySpeed(speedSelector.getSelectedIndex());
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
        applySpeed(index);
    }
    else if (key == foundation::ids::UIScale)
    {
        // The display gets its scale before its context is detached and attached again. The
        // panel's layout comes last, since placeTraces reads the scale anew for each generator.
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
                // Set without a notification, so a choice made in another editor is shown here but
                // not written back to the state.
                const bool on = state.getBoolPropertyOr(trace.key, trace.defaultOn);
                trace.button->setToggleState(on, juce::dontSendNotification);
                showTrace(trace, on);
            }
}

void WaveformPanelBase::handleAsyncUpdate()
{
    refreshDisplayVisibility();
    // A sample rate still at 0 becomes 22050, which keeps the block sizes above 0. Only the audio
    // traces take this rate; the listed traces keep the one from their table.
    const int rate = std::max(kLowestAudioRate, static_cast<int>(processor.getSampleRate()));
    for (const auto& group : audio)
        for (const auto& channel : group)
            channel->setRate(rate);
    // Follows setRate because the block sizes derive from the rates: 96000 Hz at speed index 1
    // gives 512. The reset comes after both.
    applySpeed(state.getIntProperty(WaveformPanelSpeed, kDefaultSpeed));
    processor.getSamplePublisher().requestResetSubscribers();
}
} // namespace linqora::solvenar
