/*
 * Shows a device's input and output channels as groups of strips with meters, and lets the user
 * switch channels and bit depth where the model is configurable. The tab owns one list for each
 * direction; a list builds its strips from the model's name table and gathers them by the group
 * parsed from each name. User changes go into the device's document and are announced with
 * notifyChanged(), while refresh() brings the document's state back into the controls without
 * notifications. Levels take another path: one timer has them read into the device's snapshot, a
 * second moves the meters from that snapshot. The device is held weakly, so each use locks it
 * first.
 */
#include "controlpanel/ChannelConfigTab.h"

#include "controlpanel/model/ChannelNameTable.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace linqora::controlpanel
{
namespace Ids = controlpanel_model::SettingsIds;
using controlpanel_model::LinqoraDevice;

namespace
{
constexpr juce::uint32 kGreyText = 0xffa0a0a0;
constexpr juce::uint32 kStripBackground = 0xff2b2b2b;

int64_t steadyNowMs()
{
    // A steady clock does not jump when the system time is set, so the meters can subtract two
    // readings to time the peak hold.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool hasChar(const std::string& text, char c)
{
    return text.find(c) != std::string::npos;
}

bool hasDigit(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Before and after the last space; without a space both are the whole text.
std::pair<std::string, std::string> splitAtLastSpace(const std::string& text)
{
    const auto space = text.rfind(' ');
    if (space == std::string::npos)
        return {text, text};
    return {text.substr(0, space), text.substr(space + 1)};
}

bool isConfigurableDevice(const std::shared_ptr<LinqoraDevice>& device)
{
    return device != nullptr && controlpanel_model::getChannelNameTable(device->getProductType()).configurable;
}

juce::Colour hueColour(juce::Component& component, int hue)
{
    return widgets::hueColoursOf(component, std::min(hue, 17)).bright;
}
} // namespace

int hueOfDirection(int direction)
{
    // Direction 0 is input, from device to computer; the other value in use, 1, is output.
    return direction == 0 ? 5 : 2;
}

float meterValueOfLevel(int32_t value)
{
    // Maps a sample magnitude to 0..1 on a 60 dB scale. Full scale is 0 dB and gives 1; half of
    // it, 1073741824, is about -6.02 dB and gives about 0.9; -60 dB and below give 0. Zero is
    // caught before the logarithm, which would be minus infinity.
    const double magnitude = value == INT32_MIN ? 2147483648.0 : std::abs(static_cast<double>(value));
    const double level = magnitude / 2147483648.0;
    const double dB = level <= 0.0 ? -60.0 : std::max(-60.0, 20.0 * std::log10(level));
    return static_cast<float>(1.0 - dB / -60.0);
}

ChannelNameParts ChannelNameParts::parse(const std::string& name)
{
    ChannelNameParts parts;
    const auto [prefix, last] = splitAtLastSpace(name);
    if (hasChar(last, 'L') || hasChar(last, 'R'))
    {
        parts.side = last;
        const auto [prefix2, last2] = splitAtLastSpace(prefix);
        if (hasDigit(last2))
        {
            parts.number = last2;
            parts.group = prefix2;
            // Both strips of a numbered pair share one number, so only the right one carries it as
            // its label and the left one's label stays empty. ChannelComponent::resized() centres
            // that label on the edge between the two.
            parts.label = hasChar(parts.side, 'R') ? parts.number : std::string();
        }
        else
        {
            parts.group = prefix;
            parts.label = parts.side;
        }
    }
    else
    {
        parts.number = last;
        parts.group = prefix;
        parts.label = parts.number;
    }
    return parts;
}

// ---------------------------------------------------------------------------

AudioConfigTitle::AudioConfigTitle(int dir, std::weak_ptr<LinqoraDevice> weakDevice)
    : direction(dir), device(std::move(weakDevice))
{
    for (auto* label : {&title, &bitDepth})
    {
        label->setJustificationType(juce::Justification::centredLeft);
        label->setBorderSize({});
        label->setColour(juce::Label::textColourId, juce::Colour(kGreyText));
        addAndMakeVisible(label);
    }
    title.setFont(juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain));
    bitDepth.setFont(juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain));
    setTooltip(direction == 0 ? "Input channels section. Audio channels that are sent from the linqora device into the "
                                "computer are denoted input channels."
                              : "Output channels section. Audio channels that are sent from the computer into the "
                                "linqora device are denoted output channels.");
    // These short texts are what stays on show if the device is already gone, because
    // updateTexts() then returns before it sets any.
    title.setText((direction == 0 ? "INPUT FROM " : "OUTPUT TO ") + deviceName(), juce::dontSendNotification);
    bitDepth.setText(deviceName(), juce::dontSendNotification);
    updateTexts();
}

juce::String AudioConfigTitle::deviceName() const
{
    const auto locked = device.lock();
    return locked == nullptr ? juce::String("DEVICE") : juce::String(locked->getName());
}

void AudioConfigTitle::updateTexts()
{
    const juce::String name = deviceName();
    const auto locked = device.lock();
    if (locked == nullptr)
        return;
    juce::String help = direction == 0 ? "Overview of the device input audio channels (i.e. channels streaming from "
                                         "device to computer)."
                                       : "Overview of the device output audio channels (i.e. channels streaming from "
                                         "computer to device).";
    if (! locked->hasFixedChannels())
        help << " Use buttons under each channel strip to select which channels you need.";
    title.setText((direction == 0 ? "INPUT CHANNELS FROM " : "OUTPUT CHANNELS TO ") + name, juce::dontSendNotification);
    title.setTooltip(help);
    bitDepth.setTooltip(help);
    int bits = direction == 0 ? locked->getInputBitDepth() : locked->getOutputBitDepth();
    // A depth of 32 is shown as "(24 Bit)"; other depths are shown as they are.
    if (bits == 32)
        bits = 24;
    bitDepth.setText("(" + juce::String(bits) + " Bit)", juce::dontSendNotification);
    // The title's width follows its text, so new text needs a new layout even though the
    // component's own size is unchanged.
    resized();
    repaint();
}

void AudioConfigTitle::resized()
{
    const juce::Font font("Grotesk Text 75", 10.0f, juce::Font::plain);
    const int x = static_cast<int>(std::ceil(font.getStringWidthFloat(title.getText())));
    const int usable = std::max(0, getWidth() - 38);
    // The title gets its text width plus 20 pixels, and the bit depth begins 16 pixels before the
    // title's end, inside that slack. With a width of 300 and a text of 150, the title spans 34 to
    // 204 and the bit depth 188 to 280.
    const int titleWidth = std::min(usable, x + 20);
    title.setBounds(34, 0, titleWidth, getHeight());
    bitDepth.setBounds(titleWidth + 18, 0, usable - titleWidth, getHeight());
}

void AudioConfigTitle::paint(juce::Graphics& g)
{
    const int x = direction == 0 ? 8 : 10;
    g.setColour(juce::Colour(kGreyText));
    g.setFont(widgets::getVostrelIconFont(18.0f));
    g.drawText(direction == 0 ? "O" : "P", x, 0, std::min(getWidth() - x, 28), getHeight(), juce::Justification::centred,
               false);
}

namespace vostrel
{
// ---------------------------------------------------------------------------

BitRateComponent::BitRateComponent(std::weak_ptr<LinqoraDevice> weakDevice, int dir)
    : device(std::move(weakDevice)), direction(dir)
{
    // The item ids are the bit depths themselves, so the selected id can be stored in the
    // document, and a depth from the device selected, without a table between them.
    comboBox.addItem("16-bit", 16);
    comboBox.addItem("24-bit", 24);
    comboBox.setTooltip("Choose 16-bit quality, which consumes less USB bandwidth. Alternatively, choose 24-bit "
                        "quality, which consumes more USB bandwidth, but provides additional dynamic range.");
    comboBox.addListener(this);
    addAndMakeVisible(comboBox);
}

BitRateComponent::~BitRateComponent()
{
    comboBox.removeListener(this);
}

void BitRateComponent::comboBoxChanged(juce::ComboBox*)
{
    const auto locked = device.lock();
    if (locked == nullptr)
        return;
    // The null argument is the undo manager: the change cannot be undone through one.
    // ChannelListComponent::refresh() selects without notification, so showing the stored depth
    // does not come back here as a new edit.
    locked->getDocument().setProperty(direction == 0 ? Ids::inputBitDepth : Ids::outputBitDepth,
                                      comboBox.getSelectedId(), nullptr);
    locked->notifyChanged();
}

void BitRateComponent::resized()
{
    comboBox.setBounds(0, (getHeight() - 24) / 2, getWidth(), 24);
}

// ---------------------------------------------------------------------------

ActiveChannelComponent::ActiveChannelComponent(std::weak_ptr<LinqoraDevice> weakDevice, int dir, int channel)
    : device(std::move(weakDevice)), direction(dir), index(channel)
{
    button.setClickingTogglesState(true);
    button.setTooltip(direction == 0
                          ? "Enables / disables this input channel. When disabled, it does not consume USB bandwidth, "
                            "and will only produce silence if used in audio applications."
                          : "Enables / disables this output channel. When disabled, it does not consume USB bandwidth, "
                            "and any audio sent to this output will be discarded.");
    button.addListener(this);
    addAndMakeVisible(button);
    setHue(hueOfDirection(direction));
}

ActiveChannelComponent::~ActiveChannelComponent()
{
    button.removeListener(this);
}

void ActiveChannelComponent::buttonClicked(juce::Button*)
{
    const auto locked = device.lock();
    if (locked == nullptr || ! locked->isReady())
        return;
    int mask = direction == 0 ? locked->getInputConfig() : locked->getOutputConfig();
    // The channel's bit in the mask; the remainder keeps the shift below 32, and the unsigned 1
    // lets bit 31 be reached without shifting into a sign. The button has toggled before this is
    // called, so its state is already the wanted one: with mask 5, switching channel 1 on gives 7,
    // and switching it off again gives 5.
    const int bit = static_cast<int>(1u << (index % 32));
    mask = button.getToggleState() ? (mask | bit) : (mask & ~bit);
    locked->getDocument().setProperty(direction == 0 ? Ids::inputConfig : Ids::outputConfig, mask, nullptr);
    locked->notifyChanged();
}

void ActiveChannelComponent::refreshState()
{
    const auto locked = device.lock();
    if (locked == nullptr || ! locked->isReady())
        return;
    const int mask = direction == 0 ? locked->getInputConfig() : locked->getOutputConfig();
    // The mask is shifted as unsigned so that channel 31, the sign bit, reads like the others. No
    // notification is sent, since this only mirrors the document and must not write to it.
    button.setToggleState(((static_cast<uint32_t>(mask) >> (index % 32)) & 1u) != 0, juce::dontSendNotification);
}

void ActiveChannelComponent::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(kStripBackground));
    g.fillRect(0, 4, getWidth(), std::max(0, getHeight() - 4));
}

void ActiveChannelComponent::resized()
{
    // The extra 2 pixels centre the button in the painted part, which starts 4 pixels down.
    button.setBounds((getWidth() - 24) / 2, (getHeight() - 9) / 2 + 2, 24, 9);
}

// ---------------------------------------------------------------------------

ChannelComponent::Meter::Meter(int meterHue, std::function<int64_t()> clock) : nowMs(std::move(clock))
{
    hue = meterHue;
    colour = hueColour(*this, meterHue);
    setTooltip("Meter that shows channel activity.");
}

void ChannelComponent::Meter::show(float value)
{
    // An equal value counts as a new peak too, so a steady signal keeps restarting the hold time
    // and its peak line stays up.
    if (peak <= value)
    {
        peak = value;
        peakTimeMs = nowMs();
    }
    // The bar jumps up at once but never drops straight to a lower value: a lower or equal one
    // only lets it fall by one step, so short peaks remain visible.
    if (value > level)
    {
        level = value;
        repaint();
    }
    else
    {
        decay();
    }
}

void ChannelComponent::Meter::decay()
{
    const float oldLevel = level;
    const float oldPeak = peak;
    // The bar falls one step for each call, so its speed depends on how often the meter timer
    // ticks. The peak line waits until its hold time has passed, then falls at the same rate; both
    // stop at 0.
    level = std::max(0.0f, level - kStep);
    if (nowMs() - peakTimeMs > kPeakHoldMs)
        peak = std::max(0.0f, peak - kStep);
    // Only a meter that moved is painted again.
    if (level != oldLevel || peak != oldPeak)
        repaint();
}

void ChannelComponent::Meter::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (! isEnabled())
    {
        g.fillAll(juce::Colour(0x54646464));
        return;
    }
    g.fillAll(juce::Colour(0xff646464));
    g.setColour(colour);
    // At a height of 100 and a level of 0.9 the bar is 90 high and starts at y 10; a peak of 0.95
    // draws its line at y 5. A peak of 0 puts the line at y 100, just below the component, where
    // it does not show.
    const int levelHeight = std::min(h, juce::roundToInt(static_cast<float>(h) * level));
    g.fillRect(0, h - levelHeight, w, levelHeight);
    g.fillRect(0, juce::roundToInt((1.0f - peak) * static_cast<float>(h)), w, 1);
}

ChannelComponent::ChannelComponent(std::weak_ptr<LinqoraDevice> weakDevice, int dir, int channel,
                                   std::function<int64_t()> nowMs)
    : device(std::move(weakDevice)), direction(dir), index(channel), meter(hueOfDirection(dir), std::move(nowMs))
{
    hue = hueOfDirection(direction);
    nameLabel.setFont(juce::Font("Grotesk Text 55", 13.0f, juce::Font::plain));
    nameLabel.setJustificationType(juce::Justification::centred);
    nameLabel.setColour(juce::Label::textColourId, juce::Colour(kGreyText));
    nameLabel.setTooltip(direction == 0 ? "Input channel name" : "Output channel name");
    addAndMakeVisible(nameLabel);
    addAndMakeVisible(meter);
}

void ChannelComponent::updateName()
{
    const auto locked = device.lock();
    // Until the device is ready the parts keep what they had, which is empty for a new strip.
    // ChannelListComponent::rebuild() then gathers all strips under one empty group name, and the
    // tab gives the lists no area meanwhile.
    if (locked != nullptr && locked->isReady())
    {
        parts = ChannelNameParts::parse(direction == 0 ? locked->getInputChannelName(index)
                                                       : locked->getOutputChannelName(index));
        nameLabel.setText(parts.label, juce::dontSendNotification);
    }
    if (isConfigurableDevice(locked))
    {
        // The new button does not yet show the channel's state; the refresh() of the group that
        // takes the strip sets it.
        toggle = std::make_unique<ActiveChannelComponent>(device, direction, index);
        addAndMakeVisible(*toggle);
    }
    else
    {
        toggle.reset();
    }
}

float ChannelComponent::getLevel() const
{
    const auto locked = device.lock();
    if (locked == nullptr)
        return 0.0f;
    // Works on the snapshot the last finished read left and does not ask the unit itself. The
    // snapshot may hold fewer entries than the name table has channels; a strip beyond its end
    // reads 0.
    const auto levels = locked->getLevelSnapshot();
    if (direction == 0)
        return index >= 0 && static_cast<size_t>(index) < levels.inputs.size()
                   ? meterValueOfLevel(levels.inputs[static_cast<size_t>(index)])
                   : 0.0f;
    return index >= 0 && static_cast<size_t>(index) < levels.outputs.size()
               ? meterValueOfLevel(levels.outputs[static_cast<size_t>(index)])
               : 0.0f;
}

void ChannelComponent::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(kStripBackground));
    // The area under the toggle is left out because the toggle paints its own background, starting
    // 4 pixels down, which leaves a gap between the two.
    const int toggleHeight = toggle != nullptr ? std::min(getHeight(), 32) : 0;
    g.fillRect(0, 0, getWidth(), getHeight() - toggleHeight);
}

void ChannelComponent::resized()
{
    const int w = getWidth();
    int h = getHeight();
    if (toggle != nullptr)
    {
        const int toggleHeight = std::min(h, 32);
        toggle->setBounds(0, h - toggleHeight, w, toggleHeight);
        h -= toggleHeight;
    }
    const bool left = hasChar(parts.side, 'L');
    const bool right = ! left && hasChar(parts.side, 'R');
    // Shifts the meters of a left and right pair toward each other. At a width of 40 a lone meter
    // spans 17 to 23; a left one moves by 14 to 31 to 37, and a right one by -14 to 3 to 9, so
    // each ends up 3 pixels from the edge that faces its partner.
    const int c = left ? w / 2 - 6 : right ? -(w / 2 - 6) : 0;
    const int labelHeight = h > 16 ? std::min(18, h - 16) : 0;
    const int labelWidth = std::max(0, w - 16) + 20;
    // The right strip of a numbered pair centres its label on its own left edge, where the left
    // strip adjoins. Other labels follow the meter's shift.
    const int labelX = (! parts.number.empty() && hasChar(parts.side, 'R')) ? -(labelWidth / 2) : c - 2;
    nameLabel.setBounds(labelX, 8, labelWidth, labelHeight);
    // For a remaining height of 200 the label takes 18, the meter starts at 34 and is 154 high,
    // leaving 12 pixels below it. In a very low strip the rest may be negative; the last limit
    // then keeps the meter's height at 0.
    const int rest = h - 16 - labelHeight;
    const int gap = std::min(4, rest);
    meter.setBounds((std::max(0, w - 16) - 6) / 2 + c + 8, labelHeight + gap + 12, 6, std::max(0, rest - gap - 8));
}

// ---------------------------------------------------------------------------

ChannelGroupComponent::ChannelGroupComponent(int direction)
{
    hue = hueOfDirection(direction);
    nameLabel.setFont(juce::Font("Grotesk Text 75", 13.0f, juce::Font::plain));
    nameLabel.setJustificationType(juce::Justification::centred);
    nameLabel.setMinimumHorizontalScale(0.9f);
    nameLabel.setColour(juce::Label::textColourId, hueColour(*this, hue));
    nameLabel.setTooltip(direction == 0 ? "Input name" : "Output name");
    addAndMakeVisible(nameLabel);
}

void ChannelGroupComponent::setChannels(const std::string& name, std::vector<std::unique_ptr<ChannelComponent>> strips)
{
    channels = std::move(strips);
    for (auto& channel : channels)
        addAndMakeVisible(*channel);
    nameLabel.setText(name, juce::dontSendNotification);
    // The strips' buttons take their state from the device here, and the strips get their bounds.
    refresh();
}

void ChannelGroupComponent::refresh()
{
    for (auto& channel : channels)
    {
        if (auto* toggle = channel->getToggle())
        {
            // The button must be brought up to date before isOn() is asked, as the meter and the
            // name follow its answer. A channel that is off gets a disabled meter and a name at
            // 84/255 opacity.
            toggle->refreshState();
            const bool on = toggle->isOn();
            channel->getMeter().setEnabled(on);
            channel->getNameLabel().setColour(juce::Label::textColourId,
                                              juce::Colour(0xa0a0a0u).withAlpha(on ? 1.0f : 84.0f / 255.0f));
        }
        else
        {
            channel->getMeter().setEnabled(true);
        }
    }
    resized();
    repaint();
}

int ChannelGroupComponent::getPreferredWidth() const
{
    int width = 0;
    for (const auto& channel : channels)
        width += channel->getPreferredWidth() + channel->getGapAfter();
    return width;
}

void ChannelGroupComponent::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(kStripBackground));
    g.fillRect(nameLabel.getBounds());
}

void ChannelGroupComponent::resized()
{
    const int labelHeight = std::min(getHeight(), 28);
    nameLabel.setBounds(0, 0, getWidth() - 4, labelHeight);
    const int y = labelHeight + 4;
    const int height = std::max(0, getHeight() - y);
    int x = 0;
    for (auto& channel : channels)
    {
        // Strips keep their preferred width while there is room; the one at the edge is cut to
        // what remains, and those after it get a width of 0 rather than a negative one.
        const int width = std::max(0, std::min(channel->getPreferredWidth(), getWidth() - x));
        channel->setBounds(x, y, width, height);
        x += width + channel->getGapAfter();
    }
}

// ---------------------------------------------------------------------------

ChannelListComponent::ScrollableList::ScrollableList(std::vector<std::unique_ptr<ChannelGroupComponent>>& listGroups)
    : groups(listGroups)
{
    // The list refers to the owner's groups and adds those present now, so it has to be made after
    // the groups are filled.
    for (auto& group : groups)
        addAndMakeVisible(*group);
}

void ChannelListComponent::ScrollableList::resized()
{
    int x = 0;
    for (auto& group : groups)
    {
        const int width = std::max(0, std::min(group->getPreferredWidth(), getWidth() - x));
        group->setBounds(x, 0, width, getHeight());
        x += width;
    }
}

ChannelListComponent::ChannelListComponent(int dir, std::function<int64_t()> clock)
    : direction(dir), nowMs(std::move(clock))
{
    addAndMakeVisible(viewport);
}

ChannelListComponent::~ChannelListComponent()
{
    // The viewport shows the list without owning it, so it lets go of it before either is
    // destroyed.
    viewport.setViewedComponent(nullptr, false);
}

void ChannelListComponent::setDevice(std::shared_ptr<LinqoraDevice> newDevice)
{
    device = newDevice;
    rebuild();
}

void ChannelListComponent::rebuild()
{
    // The order matters: the viewport points to the list and the list refers to the groups, so
    // each is released before what it depends on. With no device the function ends there, leaving
    // no strips.
    viewport.setViewedComponent(nullptr, false);
    list.reset();
    groups.clear();
    const auto locked = device.lock();
    if (locked == nullptr)
        return;
    title = std::make_unique<AudioConfigTitle>(direction, device);
    addAndMakeVisible(*title);

    const auto table = controlpanel_model::getChannelNameTable(locked->getProductType());
    const size_t n = direction == 0 ? table.fromDevice.size() : table.toDevice.size();
    std::vector<std::string> names;
    std::vector<std::vector<std::unique_ptr<ChannelComponent>>> members;
    for (size_t i = 0; i < n; ++i)
    {
        auto channel = std::make_unique<ChannelComponent>(device, direction, static_cast<int>(i), nowMs);
        channel->updateName();
        const std::string group = channel->getParts().group;
        const auto found = std::find(names.begin(), names.end(), group);
        if (found == names.end())
        {
            names.push_back(group);
            members.emplace_back();
            members.back().push_back(std::move(channel));
        }
        else
        {
            members[static_cast<size_t>(found - names.begin())].push_back(std::move(channel));
        }
    }
    for (size_t g = 0; g < names.size(); ++g)
    {
        auto group = std::make_unique<ChannelGroupComponent>(direction);
        group->setChannels(names[g], std::move(members[g]));
        groups.push_back(std::move(group));
    }
    list = std::make_unique<ScrollableList>(groups);
    viewport.setViewedComponent(list.get(), false);

    if (table.configurable)
    {
        bitRate = std::make_unique<BitRateComponent>(device, direction);
        addAndMakeVisible(*bitRate);
    }
    else
    {
        bitRate.reset();
    }
    refresh();
}

void ChannelListComponent::refresh()
{
    const auto locked = device.lock();
    // The selection is set without notification; otherwise comboBoxChanged() would write the depth
    // just read back into the document and announce a change.
    if (bitRate != nullptr && locked != nullptr)
        bitRate->getComboBox().setSelectedId(direction == 0 ? locked->getInputBitDepth() : locked->getOutputBitDepth(),
                                             juce::dontSendNotification);
    if (title != nullptr)
        title->updateTexts();
    for (auto& group : groups)
        group->refresh();
    resized();
    repaint();
}

void ChannelListComponent::updateMeters(bool fresh)
{
    for (auto& group : groups)
        for (auto& channel : group->getChannels())
        {
            // Only fresh levels are shown; on the ticks between two reads the meters just fall, so
            // they move smoothly and an old level does not hold them up.
            if (fresh)
                channel->getMeter().show(channel->getLevel());
            else
                channel->getMeter().decay();
        }
}

void ChannelListComponent::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(kStripBackground));
    g.fillRect(0, 0, getWidth(), 1);
}

void ChannelListComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (title != nullptr)
        title->setBounds(0, 0, w, std::min(h, 32));
    // The title takes 32 pixels at the top and 20 stay free at the bottom. Where the bit depth can
    // be chosen, its box takes a column at the left: at a width of 400 it spans 18 to 106 and the
    // strips start at 110; without it they start at 18.
    const int listsHeight = std::max(0, h - 32 - 20);
    int x = 18;
    const int restWidth = std::max(0, w - 18);
    if (bitRate != nullptr)
    {
        bitRate->setBounds(18, 32, std::max(0, std::min(restWidth, 92) - 4), std::min(listsHeight, 28));
        x = 110;
    }
    viewport.setBounds(x, 32, std::max(0, w - x), listsHeight);
    if (list != nullptr)
    {
        int width = 0;
        for (auto& group : groups)
            width += group->getPreferredWidth();
        // The list is as wide as its groups want, so the viewport scrolls sideways when they do
        // not fit. The scroll bar's thickness is taken off the height so that the bar does not
        // cause vertical scrolling as well.
        list->setSize(width, std::max(0, listsHeight - viewport.getScrollBarThickness()));
        // setSize() lays out only when the size changes, but the groups may be new ones at the
        // same total size, so the layout is run in any case.
        list->resized();
    }
}
} // namespace vostrel

// ---------------------------------------------------------------------------

ChannelConfigTab::ChannelConfigTab(Hooks hooks)
    : nowMs(hooks.nowMs ? hooks.nowMs : std::function<int64_t()>(steadyNowMs)), inputList(0, nowMs),
      outputList(1, nowMs), bandwidth(hooks.bandwidth), meterTimer(hooks.meterTimer, [this] { updateMeters(); }),
      readTimer(hooks.readTimer, [this] { readLevels(); }), levelRead("LevelRead", hooks.runLevelRead)
{
    addAndMakeVisible(inputList);
    addAndMakeVisible(outputList);
    // The separator and the bandwidth display start hidden; rebuild() shows them for a device that
    // is ready and configurable.
    addChildComponent(separator);
    addChildComponent(bandwidth);
    inputList.rebuild();
    outputList.rebuild();
    // The timers start last, as their callbacks use the lists set up above.
    meterTimer.start(kMeterPeriodMs);
    readTimer.start(kReadPeriodMs);
}

ChannelConfigTab::~ChannelConfigTab()
{
    // Both callbacks hold a plain pointer to this tab, so they are stopped before its members are
    // destroyed.
    meterTimer.stop();
    readTimer.stop();
}

void ChannelConfigTab::setDevice(std::shared_ptr<LinqoraDevice> newDevice)
{
    device = newDevice;
    inputList.setDevice(newDevice);
    outputList.setDevice(newDevice);
    bandwidth.setDevice(newDevice);
    rebuild();
}

bool ChannelConfigTab::isConfigurable() const
{
    return isConfigurableDevice(device.lock());
}

void ChannelConfigTab::rebuild()
{
    inputList.rebuild();
    outputList.rebuild();
    const auto locked = device.lock();
    const bool showBandwidth = locked != nullptr && locked->isReady() && isConfigurable();
    separator.setVisible(showBandwidth);
    bandwidth.setVisible(showBandwidth);
    inputList.setVisible(true);
    outputList.setVisible(true);
    resized();
}

void ChannelConfigTab::resized()
{
    const auto locked = device.lock();
    int h = getHeight();
    const int w = getWidth();
    if (locked != nullptr && isConfigurable())
    {
        // A configurable device reserves up to 80 pixels at the bottom, and the lists share the
        // rest. With a height of 500 the separator is at 420, the bandwidth display spans 422 to
        // 500 and each list gets 210; an odd pixel goes to the outputs.
        const int bottom = std::min(h, 80);
        separator.setBounds(0, h - bottom, w, 2);
        bandwidth.setBounds(0, h - bottom + 2, w, bottom - 2);
        h -= bottom;
    }
    if (locked != nullptr && locked->isReady())
    {
        inputList.setBounds(0, 0, w, h / 2);
        outputList.setBounds(0, h / 2, w, h - h / 2);
    }
    else
    {
        // The lists stay visible components, so empty bounds are what keeps them off the screen
        // until the device is ready.
        inputList.setBounds({});
        outputList.setBounds({});
    }
}

void ChannelConfigTab::readLevels()
{
    const auto locked = device.lock();
    if (locked == nullptr)
        return;
    // The read holds the record, and takes its level mutex only to copy the
    // answer in: the meters' reads on this thread never wait for the unit.
    levelRead.send([held = locked] {
        held->setLevelSnapshot(held->getAccess()->getLevels());
        return true;
    });
    // The flag is only raised here and stays up until the meter timer has used it, so a read that
    // finishes between two meter ticks is not lost.
    if (levelRead.take().has_value())
        levelsFresh = true;
}

void ChannelConfigTab::updateMeters()
{
    inputList.updateMeters(levelsFresh);
    outputList.updateMeters(levelsFresh);
    // Cleared after both lists have seen it, so one finished read feeds the inputs and the outputs
    // once, and the following ticks let the meters fall.
    levelsFresh = false;
}
} // namespace linqora::controlpanel
