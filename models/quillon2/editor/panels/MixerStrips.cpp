/*
 * Mixer strips with a title, an output selector, a fader and live level meters, plus extra
 * controls by kind of strip. ChannelStrip holds the shared parts and a layout of six rows; a
 * derived constructor adds its own controls and then calls finishConstruction, and resized calls
 * layoutOwnRows for the rows between the output box and the fader. The external input strip does
 * its own setup but borrows ChannelStrip's row helpers. Levels come from the publisher to meters
 * the strip owns, while parameters arrive later through the bind methods.
 */
#include "models/quillon2/editor/panels/MixerStrips.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"
#include "models/quillon2/editor/adapters/PanelBase.h"

#include <algorithm>
#include <utility>

namespace linqora::quillon2::gui_widgets
{
namespace
{
constexpr int kRowInset = 2;
constexpr int kRowHeight = 16;
constexpr int kRowGap = 2;
constexpr int kLevelInset = 2;
// Distance from the fader's left edge back to the first meter; later ones follow in steps of
// kMeterStep, so a pair stands at -13 and -9.
constexpr int kMeterLeft = 13;
constexpr int kMeterStep = 4;
constexpr float kAudioToFontHeight = 9.0f;
constexpr int kSeparatorInset = 4;
constexpr int kSeparatorY = 22;
constexpr int kHalvesGap = 2;
constexpr juce::uint32 kTitleText = 0xFFFAFAFA;

void subscribe(editor_core::SamplePublisher& publisher, int channel, int side,
               const std::shared_ptr<editor_core::SampleSubscriberIfc>& meter)
{
    // The publisher gets a weak reference. The shared_ptr passed in may be a converted temporary,
    // but it shares its count with the one in the strip's meters vector, so the reference stays
    // valid while the strip holds the meter.
    publisher.addListener(editor_core::SamplePublisher::kOutputGroup,
        channel, side, std::weak_ptr<editor_core::SampleSubscriberIfc>(meter));
}

// A meter beside the fader: a 3-px bar in a fader-wide component.
template <typename Meter>
std::shared_ptr<Meter> makeMeter()
{
    auto meter = std::make_shared<Meter>();
    meter->meterThickness = ChannelStrip::kMeterBarWidth;
    return meter;
}

// The meters as the level row places them.
template <typename Meter>
std::vector<juce::Component*> componentsOf(const std::vector<std::shared_ptr<Meter>>& meters)
{
    std::vector<juce::Component*> components;
    for (const auto& meter : meters)
        components.push_back(meter.get());
    return components;
}

void makeToggle(widgets::ChannelButton& button, juce::uint32 colour)
{
    button.onColour = juce::Colour(colour);
    button.setClickingTogglesState(true);
    button.setOpaque(true);
}
} // namespace

ChannelStrip::ChannelStrip(editor_core::SamplePublisher& samplePublisher, editor_core::PluginState& state,
                           int channelNumber, const juce::String& title, OutputList outputs)
    : nameLabel(title), routing(state, outputBox, channelNumber, std::move(outputs)), publisher(samplePublisher),
      channel(channelNumber)
{
    nameLabel.setJustificationType(juce::Justification::centred);
    audioToLabel.setJustificationType(juce::Justification::centred);
    audioToLabel.setFont(audioToLabel.getFont().withHeight(kAudioToFontHeight));
}

// Must run once, at the end of the derived constructor. JUCE puts a newly added child in front, so
// the shared parts lie above the strip's own controls and the meters above the fader. A second
// call would subscribe a second pair of meters.
void ChannelStrip::finishConstruction()
{
    for (juce::Component* child : std::initializer_list<juce::Component*>{&nameLabel, &audioToLabel, &outputBox,
                                                                         &volume})
        addAndMakeVisible(child);
    for (int side = 0; side < 2; ++side)
    {
        auto meter = makeMeter<widgets::PlainVerticalLevelMeter>();
        subscribe(publisher, channel, side, meter);
        addAndMakeVisible(*meter);
        meters.push_back(std::move(meter));
    }
    setOpaque(true);
}

ChannelStrip::~ChannelStrip()
{
    // Has to happen while the vector still holds the shared_ptrs, since removeListener is given
    // the same pointers that were subscribed.
    for (auto& meter : meters)
        publisher.removeListener(meter);
}

// Insets the area by 2 px and cuts it into five fixed rows, with the rest going to the sixth. An
// area of 45 by 300 leaves 41 by 296 inside; rows and gaps take 5 * 16 + 5 * 2 = 90, so the last
// row is 206 high. Callers depend on the indices: 0 label, 1 output box, 2 to 4 the strip's own
// controls, 5 fader and meters.
std::array<juce::Rectangle<int>, 6> ChannelStrip::layoutRows(juce::Rectangle<int> area)
{
    const juce::Rectangle<int> inner(area.getX() + kRowInset, area.getY() + kRowInset,
                                     std::max(0, area.getWidth() - 2 * kRowInset),
                                     std::max(0, area.getHeight() - 2 * kRowInset));
    constexpr vostrel::SliceItem row{kRowHeight, vostrel::SliceItem::fixed};
    const std::array<vostrel::SliceItem, 6> items{row, row, row, row, row, {1, vostrel::SliceItem::proportional}};
    std::array<juce::Rectangle<int>, 6> rows;
    vostrel::splitRectangle(inner, items, rows, vostrel::Orientation::vertical, kRowGap);
    return rows;
}

// Centres the fader and places the meters by offset from its left edge. For a fader at x 20 the
// first two meters start at 7 and 11; the 4 px step leaves one pixel between their 3 px bars.
void ChannelStrip::layoutLevelRow(juce::Rectangle<int> row, juce::Component& fader,
                                  const std::vector<juce::Component*>& meterList)
{
    const int x = row.getX() + (row.getWidth() - kFaderWidth) / 2;
    const int y = row.getY() + kLevelInset;
    const int h = row.getHeight() - 2 * kLevelInset;
    fader.setBounds(x, y, kFaderWidth, h);
    for (std::size_t i = 0; i < meterList.size(); ++i)
        meterList[i]->setBounds(x - kMeterLeft + kMeterStep * static_cast<int>(i), y, kFaderWidth, h);
}

void ChannelStrip::paint(juce::Graphics& g)
{
    g.fillAll(paletteColour(*this, hue, 3));
    // kShade goes over the hue here and over itself again at the separator, so it has to be
    // translucent for both the hue and the line to show.
    g.fillAll(juce::Colour(kShade));
    // Leaves the line out when nothing remains between the insets: at a width of 45 it runs from 4
    // to 41, at 8 or less it is skipped.
    if (getWidth() - kSeparatorInset > kSeparatorInset)
    {
        g.setColour(juce::Colour(kShade));
        g.fillRect(kSeparatorInset, kSeparatorY, getWidth() - 2 * kSeparatorInset, 1);
    }
}

void ChannelStrip::resized()
{
    const int w = getWidth();
    const int title = std::min(getHeight(), kTitleHeight);
    nameLabel.setBounds(0, 0, w, title);
    const auto rows = layoutRows({0, title, w, getHeight() - title});
    audioToLabel.setBounds(rows[0]);
    outputBox.setBounds(rows[1]);
    layoutOwnRows(rows);
    layoutLevelRow(rows[5], volume, componentsOf(meters));
}

QLChannelComponent::QLChannelComponent(editor_core::SamplePublisher& publisher, editor_core::PluginState& state,
                                       int channel, const juce::String& title, OutputList outputs)
    : ChannelStrip(publisher, state, channel, title, std::move(outputs))
{
    makeToggle(solo, kMuteColour);
    makeToggle(mute, kMuteColour);
    makeToggle(patternMute, kPatternMuteColour);
    pan.backgroundColour = paletteColour(*this, hue, 3);
    // The title stands on the strip's own fill.
    nameLabel.setColour(kLabelBackgroundColourId, juce::Colours::transparentBlack);
    nameLabel.setColour(kLabelTextColourId, juce::Colour(kTitleText));
    for (juce::Component* child : std::initializer_list<juce::Component*>{&solo, &mute, &patternMute, &pan})
        addAndMakeVisible(child);
    finishConstruction();
}

// Five handles of one type: swapping two would still compile and bind a control to the wrong
// parameter. The order is level, mute, pan, pattern mute, solo, which differs from the order of
// the calls below.
void QLChannelComponent::bindParameters(const Handle& level, const Handle& muted, const Handle& panning,
                                        const Handle& patternMuted, const Handle& soloed)
{
    bindVolumeSlider(volume, level);
    bindChannelButton(mute, muted);
    bindChannelButton(patternMute, patternMuted);
    bindChannelButton(solo, soloed);
    bindPanSlider(pan, panning);
}

void QLChannelComponent::layoutOwnRows(const std::array<juce::Rectangle<int>, 6>& rows)
{
    solo.setBounds(rows[2]);
    const auto halves = vostrel::splitRectangleInHalves(vostrel::Orientation::horizontal, rows[3], kHalvesGap);
    mute.setBounds(halves[0]);
    patternMute.setBounds(halves[1]);
    pan.setBounds(rows[4]);
}

QLFXChannelComponent::QLFXChannelComponent(editor_core::SamplePublisher& publisher, editor_core::PluginState& state,
                                           int channel, const juce::String& title, OutputList outputs)
    : ChannelStrip(publisher, state, channel, title, std::move(outputs))
{
    finishConstruction();
}

void QLFXChannelComponent::bindParameter(const Handle& level)
{
    bindVolumeSlider(volume, level);
}

std::unique_ptr<QLFXChannelComponent> makeQLFXChannelComponent(editor_core::SamplePublisher& publisher,
                                                               editor_core::PluginState& state, int channel,
                                                               const juce::String& title, OutputList outputs)
{
    return std::make_unique<QLFXChannelComponent>(publisher, state, channel, title, std::move(outputs));
}

PatternChannelComponent::PatternChannelComponent(editor_core::SamplePublisher& publisher,
                                                 editor_core::PluginState& state, int channel,
                                                 const juce::String& title, OutputList outputs)
    : ChannelStrip(publisher, state, channel, title, std::move(outputs)), overdriveLabel(juce::translate("OVDR"))
{
    overdrive.setHue(kOverdriveHue);
    addAndMakeVisible(overdriveLabel);
    addAndMakeVisible(overdrive);
    finishConstruction();
}

// Keeps a new strip hue from carrying over to the overdrive slider. The fixed hue is set after the
// base call so that it holds even if that call passes the new one on to children.
void PatternChannelComponent::setHue(int newHue)
{
    HasHue::setHue(newHue);
    overdrive.setHue(kOverdriveHue);
}

void PatternChannelComponent::layoutOwnRows(const std::array<juce::Rectangle<int>, 6>& rows)
{
    overdriveLabel.setBounds(rows[2]);
    // Takes position and width from row 3 but its own height; a slider higher than the 16 px row
    // reaches into row 4, which this strip leaves free.
    overdrive.setBounds(rows[3].getX(), rows[3].getY(), rows[3].getWidth(), kOverdriveHeight);
}

ExternalInputChannelComponent::ExternalInputChannelComponent(editor_core::SamplePublisher& samplePublisher,
                                                             editor_core::PluginState& state,
                                                             std::vector<int> inputChannels,
                                                             const juce::String& title, OutputList outputs)
    : nameLabel(title), publisher(samplePublisher),
      routing(state, outputBox, kExternalInputChannel, std::move(outputs)), chorusLabel(juce::translate("Chorus")),
      delayLabel(juce::translate("Delay")), reverbLabel(juce::translate("Reverb"))
{
    pan.backgroundColour = paletteColour(*this, hue, 3);
    nameLabel.setJustificationType(juce::Justification::centred);
    audioToLabel.setJustificationType(juce::Justification::centred);
    for (auto* label : {&chorusLabel, &delayLabel, &reverbLabel})
        label->setJustificationType(juce::Justification::centred);
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &nameLabel, &audioToLabel, &outputBox, &volume, &pan, &chorusLabel, &chorusSend, &delayLabel,
             &delaySend, &reverbLabel, &reverbSend})
        addAndMakeVisible(child);
    // An entry's value is the side to subscribe to, and its place in the list decides the
    // position: three entries stand at -13, -9 and -5 from the fader. An empty list gives a strip
    // without meters.
    for (const int side : inputChannels)
    {
        auto meter = makeMeter<Adaptable<widgets::PlainVerticalLevelMeter>>();
        subscribe(publisher, channel, side, meter);
        addAndMakeVisible(*meter);
        meters.push_back(std::move(meter));
    }
}

ExternalInputChannelComponent::~ExternalInputChannelComponent()
{
    for (auto& meter : meters)
        publisher.removeListener(meter);
}

void ExternalInputChannelComponent::bindParameters(const Handle& level, const Handle& panning, const Handle& chorus,
                                                   const Handle& delay, const Handle& reverb)
{
    bindVolumeSlider(volume, level);
    bindPanSlider(pan, panning);
    bindTextBoxModSlider(chorusSend, chorus);
    bindTextBoxModSlider(delaySend, delay);
    bindTextBoxModSlider(reverbSend, reverb);
}

// Covers just the title and the two halves. The gaps between them stay unpainted and show the
// parent, so this component must not be set opaque.
void ExternalInputChannelComponent::paint(juce::Graphics& g)
{
    g.setColour(paletteColour(*this, hue, 3));
    for (const auto& area : backgroundAreas)
        g.fillRect(area);
}

void ExternalInputChannelComponent::resized()
{
    // paint reads this list; without the clear, a resize would add three more rectangles while the
    // old ones were still drawn.
    backgroundAreas.clear();
    constexpr vostrel::SliceItem title{kTitleHeight, vostrel::SliceItem::fixed};
    constexpr vostrel::SliceItem rest{1, vostrel::SliceItem::proportional};
    std::array<juce::Rectangle<int>, 2> parts;
    vostrel::splitRectangle(getLocalBounds(), std::array<vostrel::SliceItem, 2>{title, rest}, parts,
                            vostrel::Orientation::vertical, kHalvesGap);
    backgroundAreas.push_back(parts[0]);
    nameLabel.setBounds(parts[0]);

    const auto halves = vostrel::splitRectangleInHalves(vostrel::Orientation::horizontal, parts[1], kHalvesGap);
    backgroundAreas.push_back(halves[0]);
    backgroundAreas.push_back(halves[1]);

    // Same grid as the track strips, so label, output box, pan and fader fall on the same row
    // indices; rows 2 and 3 stay empty here.
    const auto rows = ChannelStrip::layoutRows(halves[0]);
    audioToLabel.setBounds(rows[0]);
    outputBox.setBounds(rows[1]);
    pan.setBounds(rows[4]);
    ChannelStrip::layoutLevelRow(rows[5], volume, componentsOf(meters));

    const auto right = halves[1];
    // r is the height still free and top the next y. Both move by the same amounts, so their sum
    // stays at the bottom edge of the right half. The clamps make a short strip shrink the later
    // sends, down to zero height, instead of running past that edge.
    int r = right.getHeight() - std::min(kSendGap, right.getHeight());
    int top = right.getY() + std::min(kSendGap, right.getHeight());
    const std::pair<juce::Component*, juce::Component*> sends[] = {
        {&chorusLabel, &chorusSend}, {&delayLabel, &delaySend}, {&reverbLabel, &reverbSend}};
    for (const auto& [label, slider] : sends)
    {
        const int c = std::min(kSendHeight, r);
        // The label is served first, so when height runs short the slider shrinks before the label
        // does.
        const int t = std::min(kSendLabelHeight, c);
        label->setBounds(right.getX(), top, right.getWidth(), t);
        slider->setBounds(right.getX(), top + t, right.getWidth(), c - t);
        r -= c;
        const int g = std::min(kSendGap, r);
        r -= g;
        top += c + g;
    }
}
} // namespace linqora::quillon2::gui_widgets
