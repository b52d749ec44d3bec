/*
 * Shows and edits the audio setup: a selector holds the device type box, one panel for the current
 * type and the list of MIDI inputs. The juce::AudioDeviceManager keeps the real state. A control
 * copies the manager's setup, changes its part and hands it back; the manager's change message
 * then reaches panel and selector, which fill their controls again from what the manager reports.
 * The selector also refreshes on a timer. Refreshes set the boxes with dontSendNotification, since
 * otherwise each refresh would come back as a user's edit.
 */
#include "standalone/AudioDeviceSettings.h"

#include "editor/widgets/midi/MidiDeviceLists.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <cmath>

namespace linqora::standalone
{
namespace
{
constexpr int kSpace = AudioDeviceSettingsPanel::kItemHeight / 4;
// The selector shortens its MIDI list so that the column does not grow past this y.
constexpr int kColumnHeight = 3000;
constexpr int kMaxChannelListHeight = 100;
const juce::Colour kErrorColour{0xffff0000};
const juce::Colour kEmptyTextColour{0xff808080};

// Five percent of the width is left free on each side: at a width of 400 the column starts at 20
// and is 360 wide.
int columnX(int width)
{
    return juce::roundToInt(width * 0.05);
}

int columnWidth(int width)
{
    return juce::roundToInt(width * 0.9);
}

// Writes the first 64 channels as one decimal number for the log: channels 0 and 1 give 3, channel
// 32 alone gives 4294967296. The bits are fetched in two halves because getBitRangeAsInt returns
// at most 32 at a time. Channels from 64 up do not appear.
juce::String channelBits(const juce::BigInteger& bits)
{
    return juce::String(static_cast<juce::int64>(bits.getBitRangeAsInt(0, 32))
                        | (static_cast<juce::int64>(bits.getBitRangeAsInt(32, 32)) << 32));
}

// The box ends at tickX and the name starts 5 pixels to its right. Both lists treat a click left
// of tickX as a click on the box, so the drawing and that test must keep using the same x. With
// height 24 the box is 18 wide and starts 3 below the top.
void paintTickRow(juce::Graphics& g, juce::Component& owner, const juce::String& name, bool enabled, int width,
                  int height, int tickX)
{
    const auto x = static_cast<float>(tickX);
    const auto tickW = static_cast<float>(height) * 0.75f;
    owner.getLookAndFeel().drawTickBox(g, owner, x - tickW, (static_cast<float>(height) - tickW) * 0.5f, tickW, tickW,
                                       enabled, true, true, false);
    g.setFont(static_cast<float>(height) * 0.6f);
    g.setColour(owner.findColour(juce::ListBox::textColourId, true).withMultipliedAlpha(enabled ? 1.0f : 0.6f));
    g.drawText(name, tickX + 5, 0, width - tickX - 5, height, juce::Justification::centredLeft, true);
}

// Relies on the model's row count, so a list has to set its model before its text can appear. The
// text is centred in the upper half of the list.
void paintEmptyText(juce::Graphics& g, juce::ListBox& list, const juce::String& text)
{
    if (list.getModel() == nullptr || list.getModel()->getNumRows() > 0)
        return;
    g.setColour(kEmptyTextColour);
    g.setFont(13.0f);
    g.drawText(text, 0, 0, list.getWidth(), list.getHeight() / 2, juce::Justification::centred, true);
}
} // namespace

// ---- the channel list ----

AudioDeviceSettingsPanel::ChannelSelectorListBox::ChannelSelectorListBox(const AudioDeviceSetupDetails& details,
                                                                         juce::AudioDeviceManager& managerToUse,
                                                                         Direction directionToUse,
                                                                         const juce::String& noItemsText)
    : juce::ListBox({}, nullptr), setup(details), manager(managerToUse), direction(directionToUse),
      noItemsMessage(noItemsText)
{
    // The base class is given no model, because this object is its own model and is not yet
    // complete at that point. The items are filled first, so they are ready when setModel makes
    // the list ask for its rows.
    refresh();
    setModel(this);
    setOutlineThickness(1);
}

juce::String AudioDeviceSettingsPanel::ChannelSelectorListBox::getNameForChannelPair(const juce::String& name1,
                                                                                    const juce::String& name2)
{
    // The longest common beginning that ends at a white space, so that
    // "Output 11" and "Output 12" make "Output 11 + 12", not "+ 2".
    int common = 0;
    const int shorter = std::min(name1.length(), name2.length());
    // Here i is the length of the beginning being tried, so name1[i - 1] is its last character.
    // For "Output 11" and "Output 12" the length 7 ends at the space and is kept; length 8 still
    // matches but ends in a digit, so common stays 7. Names without a shared first word, such as
    // "Left" and "Right", keep common at 0 and appear in full.
    for (int i = 1; i <= shorter; ++i)
        if (name1.substring(0, i).equalsIgnoreCase(name2.substring(0, i))
            && juce::CharacterFunctions::isWhitespace(name1[i - 1]))
            common = i;
    return name1.trim() + " + " + name2.substring(common).trim();
}

// Reads the names from the open device each time. Without a device the items stay empty, which
// brings up the message of the empty list.
void AudioDeviceSettingsPanel::ChannelSelectorListBox::refresh()
{
    items.clear();
    if (auto* device = manager.getCurrentAudioDevice())
    {
        const auto names = direction == audioInputType ? device->getInputChannelNames()
                                                       : device->getOutputChannelNames();
        if (setup.useStereoPairs)
        {
            // Row r stands for channels 2r and 2r + 1. An odd last channel gets a row of its own:
            // five names make three rows, the third with a single name.
            for (int i = 0; i < names.size(); i += 2)
                items.add(i + 1 < names.size() ? getNameForChannelPair(names[i], names[i + 1]) : names[i].trim());
        }
        else
        {
            items = names;
        }
    }
    updateContent();
    repaint();
}

// Asks the manager at every paint instead of keeping a copy, so the ticks show the setup really in
// force, also after a refused change. A pair counts as on when either of its channels is on.
bool AudioDeviceSettingsPanel::ChannelSelectorListBox::isRowTicked(int row) const
{
    const auto config = manager.getAudioDeviceSetup();
    const auto& bits = direction == audioInputType ? config.inputChannels : config.outputChannels;
    return setup.useStereoPairs ? (bits[row * 2] || bits[row * 2 + 1]) : bits[row];
}

// Works on a copy of the setup in three steps: fold the channels into pairs, change the pair of
// this row, and unfold the pairs into channels again. Nothing takes effect before
// setAudioDeviceSetup.
void AudioDeviceSettingsPanel::ChannelSelectorListBox::flipEnablement(int row)
{
    if (row < 0 || row >= items.size())
        return;
    auto config = manager.getAudioDeviceSetup();
    auto& channels = direction == audioInputType ? config.inputChannels : config.outputChannels;
    const int needed = direction == audioInputType ? setup.numInputChannels : setup.numOutputChannels;

    // Bit p stands for channels 2p and 2p + 1. A pair with only one channel on counts as on, so it
    // comes back with both channels on when it is written out below.
    juce::BigInteger pairs;
    for (int i = 0; i < 256; i += 2)
        pairs.setBit(i / 2, channels[i] || channels[i + 1]);
    // While the default flag is set, the manager puts in its own default channels and would ignore
    // the bits chosen here.
    if (direction == audioInputType)
        config.useDefaultInputChannels = false;
    else
        config.useDefaultOutputChannels = false;

    const int on = pairs.countNumberOfSetBits();
    // With two channels needed, one pair must remain: a click on the only active pair changes
    // nothing, while with two active pairs either one can be turned off.
    if (pairs[row])
    {
        // The last pairs the program needs stay on.
        if (on > needed / 2)
            pairs.clearBit(row);
    }
    else
    {
        // When this many pairs are on, the new one replaces another. With four rows and pairs 0
        // and 1 on, a click on row 3 drops pair 0 and leaves 1 and 3. With pairs 2 and 3 on, a
        // click on row 0 finds no active pair below it, so the highest is dropped and 0 and 2
        // remain.
        if (on >= items.size() / 2)
        {
            const int lowest = pairs.findNextSetBit(0);
            pairs.clearBit(lowest >= 0 && lowest < row ? lowest : pairs.getHighestBit());
        }
        pairs.setBit(row);
    }

    channels.clear();
    for (int i = 0; i < 128; ++i)
    {
        channels.setBit(i * 2, pairs[i]);
        channels.setBit(i * 2 + 1, pairs[i]);
    }
    // The second argument marks the setup as the user's own choice, which the manager remembers. A
    // failure only goes to the log here, as this list has no error line; the repaint then shows
    // what the manager has kept.
    const auto error = manager.setAudioDeviceSetup(config, true);
    if (error.isNotEmpty())
        foundation::getGlobalLogger()->error("Error: {}", error.toStdString());
    repaint();
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::paintListBoxItem(int row, juce::Graphics& g, int width,
                                                                        int height, bool)
{
    // A ListBox may ask for rows past the last item when it is taller than its content, hence the
    // range check.
    if (row >= 0 && row < items.size())
        paintTickRow(g, *this, items[row], isRowTicked(row), width, height, getTickX());
}

// A click on the name only selects the row; the channels change only when the click falls on the
// tick box side.
void AudioDeviceSettingsPanel::ChannelSelectorListBox::listBoxItemClicked(int row, const juce::MouseEvent& e)
{
    selectRow(row);
    if (e.x < getTickX())
        flipEnablement(row);
}

// Drawn after the children because the list's viewport covers the component's own background.
void AudioDeviceSettingsPanel::ChannelSelectorListBox::paintOverChildren(juce::Graphics& g)
{
    juce::ListBox::paintOverChildren(g);
    paintEmptyText(g, *this, noItemsMessage);
}

// ---- the panel of one device type ----

AudioDeviceSettingsPanel::AudioDeviceSettingsPanel(juce::AudioIODeviceType& typeToUse, AudioDeviceSetupDetails details,
                                                   juce::AudioDeviceManager& managerToUse)
    : type(typeToUse), setup(details), manager(managerToUse)
{
    // JUCE requires a scan before a type is asked for its device names, and updateOutputsComboBox
    // does so on every refresh.
    type.scanForDevices();
    manager.addChangeListener(this);
    errorLine.setFont(juce::Font("Grotesk Text 75", 16.0f, juce::Font::plain));
    errorLine.setColour(juce::Label::textColourId, kErrorColour);
    addAndMakeVisible(errorLine);
}

AudioDeviceSettingsPanel::~AudioDeviceSettingsPanel()
{
    // The manager keeps a plain pointer to its listeners and would otherwise call a destroyed
    // panel.
    manager.removeChangeListener(this);
}

// The caller owns the caption; the panel only displays it. Setting the owning pointer to null is
// enough to take it off the panel, since a JUCE component leaves its parent when destroyed.
std::unique_ptr<widgets::SmallLabel> AudioDeviceSettingsPanel::makeCaption(const juce::String& text)
{
    auto caption = std::make_unique<widgets::SmallLabel>(text);
    caption->setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(*caption);
    return caption;
}

void AudioDeviceSettingsPanel::changeListenerCallback(juce::ChangeBroadcaster*)
{
    updateAllControls();
}

// Brings the panel in line with the open device: controls are made when first needed, refilled
// while they apply and destroyed when the device has no use for them. The layout comes last,
// because it depends on which controls exist.
void AudioDeviceSettingsPanel::updateAllControls()
{
    updateOutputsComboBox();
    updateControlPanelButton();
    updateResetButton();

    if (auto* device = manager.getCurrentAudioDevice())
    {
        if (setup.numOutputChannels > 0 && device->getOutputChannelNames().size() > 0)
        {
            if (outputChanList == nullptr)
            {
                outputChanList = std::make_unique<ChannelSelectorListBox>(
                    setup, manager, ChannelSelectorListBox::audioOutputType, "(no audio output channels found)");
                addAndMakeVisible(*outputChanList);
                outputChanLabel = makeCaption("Active output channels:");
            }
            outputChanList->refresh();
        }
        else
        {
            outputChanLabel = nullptr;
            outputChanList = nullptr;
        }
        updateSampleRateComboBox(*device);
        updateBufferSizeComboBox(*device);
    }
    else
    {
        outputChanLabel = nullptr;
        outputChanList = nullptr;
        sampleRateLabel = nullptr;
        sampleRateDropDown = nullptr;
        bufferSizeLabel = nullptr;
        bufferSizeDropDown = nullptr;
        if (outputDeviceDropDown != nullptr)
            outputDeviceDropDown->setSelectedId(-1, juce::dontSendNotification);
    }

    // Called directly because setSize only leads to resized when the size really changes, and new
    // controls need their bounds even at an unchanged size.
    resized();
    int bottom = 0;
    // The panel sets its own height from its lowest visible child, and the selector takes that
    // height over in its layout.
    for (auto* child : getChildren())
        if (child->isVisible())
            bottom = std::max(bottom, child->getBottom());
    setSize(getWidth(), bottom + 4);
}

void AudioDeviceSettingsPanel::updateOutputsComboBox()
{
    if (outputDeviceDropDown == nullptr)
    {
        outputDeviceDropDown = std::make_unique<juce::ComboBox>();
        outputDeviceDropDown->onChange = [this] { updateConfig(Change::outputDevice); };
        addAndMakeVisible(*outputDeviceDropDown);
        outputDeviceLabel = makeCaption(type.hasSeparateInputsAndOutputs() ? "Output" : "Device");
        testButton = std::make_unique<widgets::ActionButton>("Test", "Plays a test tone");
        testButton->onClick = [this] { manager.playTestSound(); };
        addAndMakeVisible(*testButton);
    }

    outputDeviceDropDown->clear(juce::dontSendNotification);
    // An id is the position in the device names plus one, since a ComboBox uses 0 for no
    // selection. An empty name gets no item but still uses up its id: for "A", "" and "C" the ids
    // are 1 and 3, so index + 1 below still finds "C".
    int id = 1;
    for (const auto& name : type.getDeviceNames(false))
    {
        if (name.isNotEmpty())
            outputDeviceDropDown->addItem(name, id);
        ++id;
    }
    // The negative id cannot clash with a device, and updateConfig recognises the choice of no
    // device by it.
    outputDeviceDropDown->addItem("<< none >>", -1);

    const auto current = manager.getAudioDeviceSetup().outputDeviceName;
    const auto index = type.getDeviceNames(false).indexOf(current);
    outputDeviceDropDown->setSelectedId(current.isNotEmpty() && index >= 0 ? index + 1 : -1,
                                        juce::dontSendNotification);
    testButton->setEnabled(outputDeviceDropDown->getSelectedId() > 0);
}

void AudioDeviceSettingsPanel::updateControlPanelButton()
{
    // Made anew at each refresh, so the button is there only if the device open now has a control
    // panel.
    showUIButton = nullptr;
    auto* device = manager.getCurrentAudioDevice();
    if (device != nullptr && device->hasControlPanel())
    {
        showUIButton = std::make_unique<widgets::ActionButton>("Control Panel", "Opens the device's own control panel");
        showUIButton->onClick = [this] { showDeviceControlPanel(); };
        addAndMakeVisible(*showUIButton);
    }
}

void AudioDeviceSettingsPanel::updateResetButton()
{
    auto* device = manager.getCurrentAudioDevice();
    if (device != nullptr && device->hasControlPanel())
    {
        // Unlike the control panel button, this one is kept over refreshes as long as the open
        // device has a control panel.
        if (resetDeviceButton == nullptr)
        {
            resetDeviceButton = std::make_unique<widgets::ActionButton>(
                "Reset Device",
                "Resets the audio interface - sometimes needed after changing a device's properties in its custom "
                "control panel");
            resetDeviceButton->onClick = [this] { resetDevice(); };
            addAndMakeVisible(*resetDeviceButton);
        }
    }
    else
    {
        resetDeviceButton = nullptr;
    }
}

void AudioDeviceSettingsPanel::updateSampleRateComboBox(juce::AudioIODevice& device)
{
    if (sampleRateDropDown == nullptr)
    {
        sampleRateDropDown = std::make_unique<juce::ComboBox>();
        addAndMakeVisible(*sampleRateDropDown);
        sampleRateLabel = makeCaption("Sample rate");
    }
    else
    {
        // The old handler is taken off while the items are replaced; the new one is set only after
        // the current rate has been selected.
        sampleRateDropDown->clear(juce::dontSendNotification);
        sampleRateDropDown->onChange = nullptr;
    }
    for (const auto rate : device.getAvailableSampleRates())
    {
        // The rounded rate serves as the item id, so updateConfig reads the rate straight from the
        // selection: 44100.0 becomes id 44100. A rate that rounds to 0 is left out because 0 is
        // not a valid id.
        const auto whole = juce::roundToInt(rate);
        if (whole != 0)
            sampleRateDropDown->addItem(juce::String(whole) + " Hz", whole);
    }
    sampleRateDropDown->setSelectedId(juce::roundToInt(device.getCurrentSampleRate()), juce::dontSendNotification);
    sampleRateDropDown->onChange = [this] { updateConfig(Change::sampleRate); };
}

void AudioDeviceSettingsPanel::updateBufferSizeComboBox(juce::AudioIODevice& device)
{
    if (bufferSizeDropDown == nullptr)
    {
        bufferSizeDropDown = std::make_unique<juce::ComboBox>();
        addAndMakeVisible(*bufferSizeDropDown);
        bufferSizeLabel = makeCaption("Audio buffer size");
    }
    else
    {
        bufferSizeDropDown->clear(juce::dontSendNotification);
        bufferSizeDropDown->onChange = nullptr;
    }
    auto rate = device.getCurrentSampleRate();
    // A device may report no rate, and the times below divide by it. At 48000 a size of 480
    // samples is shown as 10.0 ms.
    if (rate == 0.0)
        rate = 48000.0;
    // The size itself is the item id. Sizes above maxBufferSize are not offered, so a device
    // already running with a larger one leaves the box without a selected item.
    for (const auto size : device.getAvailableBufferSizes())
        if (size <= setup.maxBufferSize)
            bufferSizeDropDown->addItem(juce::String(size) + " samples (" + juce::String(size * 1000.0 / rate, 1)
                                            + " ms)",
                                        size);
    bufferSizeDropDown->setSelectedId(device.getCurrentBufferSizeSamples(), juce::dontSendNotification);
    bufferSizeDropDown->onChange = [this] { updateConfig(Change::bufferSize); };
}

// Starts from the manager's present setup, so each change touches its own fields and leaves the
// rest as it was. The new values count only once setAudioDeviceSetup has taken them; its error
// text is empty on success.
void AudioDeviceSettingsPanel::updateConfig(Change change)
{
    auto config = manager.getAudioDeviceSetup();
    juce::String error;

    if (change == Change::outputDevice && outputDeviceDropDown != nullptr)
    {
        // An empty name tells the manager to use no output device. The item's text "<< none >>"
        // must not be passed on as a name.
        config.outputDeviceName =
            outputDeviceDropDown->getSelectedId() < 0 ? juce::String() : outputDeviceDropDown->getText();
        // A type that does not separate inputs and outputs uses one device for both, so the two
        // names have to match.
        if (!type.hasSeparateInputsAndOutputs())
            config.inputDeviceName = config.outputDeviceName;
        // The channels chosen for the previous device need not exist on the new one, so the choice
        // goes back to the defaults.
        config.useDefaultOutputChannels = true;
        error = manager.setAudioDeviceSetup(config, true);
        // Filled again from the manager, so that after a refused change the box shows the device
        // really set.
        updateOutputsComboBox();
        updateControlPanelButton();
        resized();
    }
    else if (change == Change::sampleRate && sampleRateDropDown != nullptr)
    {
        // An id of 0 means that no item is selected, and there is nothing to apply.
        if (sampleRateDropDown->getSelectedId() > 0)
        {
            config.sampleRate = sampleRateDropDown->getSelectedId();
            error = manager.setAudioDeviceSetup(config, true);
        }
    }
    else if (change == Change::bufferSize && bufferSizeDropDown != nullptr)
    {
        if (bufferSizeDropDown->getSelectedId() > 0)
        {
            config.bufferSize = bufferSizeDropDown->getSelectedId();
            error = manager.setAudioDeviceSetup(config, true);
        }
    }

    // These are the requested values, logged after a failure as well; the manager may have settled
    // on others.
    foundation::getGlobalLogger()->info(
        "outputDeviceName: {}, inputDeviceName: {}, sampleRate: {}, bufferSize: {}, inputChannels: {}, "
        "useDefaultInputChannels: {}, outputChannels: {}, useDefaultOutputChannels: {},",
        config.outputDeviceName.toStdString(), config.inputDeviceName.toStdString(), config.sampleRate,
        config.bufferSize, channelBits(config.inputChannels).toStdString(), config.useDefaultInputChannels,
        channelBits(config.outputChannels).toStdString(), config.useDefaultOutputChannels);
    // Set on every path, so a successful change also clears the message of an earlier failure.
    errorLine.setText(error, juce::dontSendNotification);
}

void AudioDeviceSettingsPanel::showDeviceControlPanel()
{
    auto* device = manager.getCurrentAudioDevice();
    if (device == nullptr)
        return;
    bool changed = false;
    {
        // The program's windows take no input while the device's own panel is up.
        juce::Component blocker;
        // The blocker has no content; it is there for its modal state alone. The inner scope
        // destroys it before the device is reset and the window comes to the front.
        blocker.setOpaque(true);
        blocker.addToDesktop(0);
        blocker.enterModalState();
        changed = device->showControlPanel();
        blocker.exitModalState(0);
    }
    if (changed)
    {
        // Closing the device destroys it, so the device pointer must not be used from here on.
        resetDevice();
        if (auto* top = getTopLevelComponent())
            top->toFront(true);
    }
}

// The order matters: restartLastAudioDevice opens a device only when none is open, so without the
// close it would do nothing. It uses the setup the manager still holds.
void AudioDeviceSettingsPanel::resetDevice()
{
    manager.closeAudioDevice();
    manager.restartLastAudioDevice();
}

void AudioDeviceSettingsPanel::resized()
{
    const int x = columnX(getWidth());
    const int w = columnWidth(getWidth());
    // Accepts null, so a missing control is simply not placed; moving y on is left to the caller.
    const auto row = [&](juce::Component* c, int& y, int height) {
        if (c != nullptr)
            c->setBounds(x, y, w, height);
    };
    int y = 0;

    if (outputDeviceDropDown != nullptr)
    {
        row(outputDeviceLabel.get(), y, kCaptionHeight);
        y += kCaptionHeight;
        // The test button is created together with the output box, so it needs no null check here.
        // Its width must be known first, because the box gets what remains of the column.
        testButton->changeWidthToFitText(kItemHeight);
        const int testWidth = testButton->getWidth();
        outputDeviceDropDown->setBounds(x, y, std::max(0, w - testWidth - kSpace), kItemHeight);
        testButton->setTopLeftPosition(x + w - testWidth, y);
        y += kItemHeight;
    }
    y += kSpace;

    if (outputChanList != nullptr)
    {
        row(outputChanLabel.get(), y, kCaptionHeight);
        y += kCaptionHeight;
        const int rowHeight = outputChanList->getRowHeight();
        // Shows between two rows and as many whole rows as fit into the height limit. With rows of
        // 22 that is 100 / 22 = 4 rows, or 88 pixels, and further channels are reached by
        // scrolling. The row height must not exceed 50, as std::clamp needs an upper bound no
        // smaller than 2.
        const int rows = std::clamp(outputChanList->getRowNames().size(), 2, kMaxChannelListHeight / rowHeight);
        const int height = std::min(kMaxChannelListHeight, rows * rowHeight);
        row(outputChanList.get(), y, height);
        y += height;
    }
    y += kSpace;
    y += 2 * kSpace;

    if (sampleRateDropDown != nullptr)
    {
        row(sampleRateLabel.get(), y, kCaptionHeight);
        y += kCaptionHeight;
        row(sampleRateDropDown.get(), y, kItemHeight);
        y += kItemHeight;
    }
    y += kSpace;

    if (bufferSizeDropDown != nullptr)
    {
        row(bufferSizeLabel.get(), y, kCaptionHeight);
        y += kCaptionHeight;
        row(bufferSizeDropDown.get(), y, kItemHeight);
        y += kItemHeight;
    }
    y += 2 * kSpace;

    // The button row is kept even without its buttons.
    int buttonX = x;
    // A missing button takes no width, so the reset button would move to the left edge if it stood
    // alone.
    for (auto* button : {showUIButton.get(), resetDeviceButton.get()})
    {
        if (button == nullptr)
            continue;
        button->changeWidthToFitText(kItemHeight);
        button->setTopLeftPosition(buttonX, y);
        buttonX += button->getWidth() + kSpace;
    }
    y += kItemHeight + kSpace;

    errorLine.setBounds(x, y, w, kErrorLineHeight);
    y = std::min(y, kColumnHeight);
}

// ---- the MIDI list ----

VostrelAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::MidiInputSelectorComponentListBox(
    juce::AudioDeviceManager& managerToUse, const juce::String& noItemsText)
    : juce::ListBox({}, nullptr), manager(managerToUse), noItemsMessage(noItemsText)
{
    setModel(this);
    setOutlineThickness(1);
}

void VostrelAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::updateDevices(
    juce::Array<juce::MidiDeviceInfo> devices)
{
    items = std::move(devices);
    updateContent();
    repaint();
}

// Only the manager knows which inputs are enabled; the list holds no flag of its own and asks
// again when it paints. Devices are addressed by identifier, because two of them may have the same
// name.
void VostrelAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::flipEnablement(int row)
{
    if (row < 0 || row >= items.size())
        return;
    const auto& identifier = items.getReference(row).identifier;
    manager.setMidiInputDeviceEnabled(identifier, !manager.isMidiInputDeviceEnabled(identifier));
    repaint();
}

void VostrelAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::paintListBoxItem(int row,
                                                                                            juce::Graphics& g,
                                                                                            int width, int height,
                                                                                            bool rowIsSelected)
{
    if (row < 0 || row >= items.size())
        return;
    if (rowIsSelected)
        g.fillAll(findColour(juce::TextEditor::highlightColourId).withMultipliedAlpha(0.3f));
    const auto& item = items.getReference(row);
    paintTickRow(g, *this, item.name, manager.isMidiInputDeviceEnabled(item.identifier), width, height, getTickX());
}

void VostrelAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::listBoxItemClicked(
    int row, const juce::MouseEvent& e)
{
    selectRow(row);
    if (e.x < getTickX())
        flipEnablement(row);
}

void VostrelAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::paintOverChildren(juce::Graphics& g)
{
    juce::ListBox::paintOverChildren(g);
    paintEmptyText(g, *this, noItemsMessage);
}

// Fits the rows into preferredHeight but never goes below two rows, which leaves room for the
// empty text. With rows of 22 and an outline of 1, five rows need 112: a preferred height of 80
// gives 80, and a preferred height of 20 gives 46.
int VostrelAudioDeviceSelectorComponent::MidiInputSelectorComponentListBox::getBestHeight(int preferredHeight)
{
    const int extra = getOutlineThickness() * 2;
    return std::max(getRowHeight() * 2 + extra,
                    std::min(getRowHeight() * getNumRows() + extra, preferredHeight));
}

// ---- the selector ----

VostrelAudioDeviceSelectorComponent::VostrelAudioDeviceSelectorComponent(
    juce::AudioDeviceManager& managerToUse, int numInputChannels, int numOutputChannels, bool, bool, bool, bool,
    int maxBufferSize, foundation::TimerHooks refreshTimerHooks)
    : manager(managerToUse),
      setup{numInputChannels, numOutputChannels, true, maxBufferSize},
      refreshTimer(std::move(refreshTimerHooks), [this] { updateAllControls(); })
{
    // The id is the index of the type plus one, also past a type with an empty name, so id - 1
    // leads back to the type.
    int id = 1;
    for (auto* deviceType : manager.getAvailableDeviceTypes())
    {
        if (deviceType->getTypeName().isNotEmpty())
            deviceTypeDropDown.addItem(deviceType->getTypeName(), id);
        ++id;
    }
    deviceTypeDropDown.onChange = [this] {
        const int index = deviceTypeDropDown.getSelectedId() - 1;
        // JUCE's array returns null for an index out of range, so an id of 0, which gives index
        // -1, is ignored.
        if (auto* chosen = manager.getAvailableDeviceTypes()[index])
        {
            manager.setCurrentAudioDeviceType(chosen->getTypeName(), true);
            updateAllControls();
        }
    };
    addAndMakeVisible(deviceTypeDropDown);
    deviceTypeDropDownLabel.setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(deviceTypeDropDownLabel);

    midiInputsList = std::make_unique<MidiInputSelectorComponentListBox>(manager, "(No MIDI inputs available)");
    addAndMakeVisible(*midiInputsList);
    midiInputsLabel.setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(midiInputsLabel);

    // By now every control exists that updateAllControls touches; a message or timer call can
    // reach only a finished component.
    manager.addChangeListener(this);
    updateAllControls();
    refreshTimer.start(1000);
}

VostrelAudioDeviceSelectorComponent::~VostrelAudioDeviceSelectorComponent()
{
    // Both sources of updateAllControls calls are cut off before the members it uses are
    // destroyed.
    refreshTimer.stop();
    manager.removeChangeListener(this);
}

void VostrelAudioDeviceSelectorComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    updateAllControls();
}

void VostrelAudioDeviceSelectorComponent::updateAllControls()
{
    const auto currentType = manager.getCurrentAudioDeviceType();
    // Setting the text also selects the item with that text, and the lookup of the type below
    // reads its id. The two must stay in this order.
    deviceTypeDropDown.setText(currentType, juce::dontSendNotification);

    // The panel is replaced only when the type changes. Otherwise it stays, with its error line,
    // and follows the manager through its own listener.
    if (audioDeviceSettingsComp == nullptr || audioDeviceSettingsCompType != currentType)
    {
        audioDeviceSettingsCompType = currentType;
        if (auto* type = manager.getAvailableDeviceTypes()[deviceTypeDropDown.getSelectedId() - 1])
        {
            auto panel = std::make_unique<AudioDeviceSettingsPanel>(*type, setup, manager);
            // The width comes first, so that the panel lays out its controls in the real column
            // and then derives its height from them.
            panel->setSize(getWidth(), panel->getHeight());
            panel->updateAllControls();
            addAndMakeVisible(*panel);
            audioDeviceSettingsComp = std::move(panel);
        }
    }

    // The devices are read again at each refresh, so an input plugged in or removed while the page
    // is open is picked up.
    if (midiInputsList != nullptr)
        midiInputsList->updateDevices(widgets_midi::getAvailableMidiInputDevices());

    resized();
}

int VostrelAudioDeviceSelectorComponent::getMidiListHeight() const
{
    if (midiInputsList == nullptr)
        return 0;
    const int space = itemHeight / 4;
    const int outline = midiInputsList->getOutlineThickness() * 2;
    const int rowHeight = midiInputsList->getRowHeight();
    const int all = rowHeight * midiInputsList->getDevices().size() + outline;
    const int available = getHeight() - itemHeight - space - 15;
    // Takes the smallest of the free room, eight items and the full list, but at least two rows.
    // The lower bound also catches a negative available in a very low component. With rows of 22
    // and an outline of 1, three devices give at most 68 and no devices give 46.
    return std::max(rowHeight * 2 + outline, std::min({available, 8 * itemHeight, all}));
}

void VostrelAudioDeviceSelectorComponent::resized()
{
    const int x = columnX(getWidth());
    const int w = columnWidth(getWidth());
    const int space = itemHeight / 4;
    int y = 15;
    deviceTypeDropDownLabel.setBounds(x, y, w, 24);
    y += 24;
    deviceTypeDropDown.setBounds(x, y, w, itemHeight);
    y += itemHeight + 3 * space;

    if (audioDeviceSettingsComp != nullptr)
    {
        // The panel gets the full width because it applies the column margins itself. Its height
        // is passed back unchanged, since the panel works that out in its own updateAllControls.
        audioDeviceSettingsComp->setBounds(0, y, getWidth(), audioDeviceSettingsComp->getHeight());
        if (audioDeviceSettingsComp->getWidth() != getWidth())
            audioDeviceSettingsComp->resized();
        y += audioDeviceSettingsComp->getHeight() + space;
    }

    if (midiInputsList != nullptr)
    {
        midiInputsLabel.setBounds(x, y, w, 24);
        y += 24;
        // Ends the list at kColumnHeight at the latest; the inner max keeps the height from going
        // negative when the panel above already reaches past it.
        const int listHeight = std::min(getMidiListHeight(), std::max(0, kColumnHeight - y));
        midiInputsList->setBounds(x, y, w, listHeight);
        y += listHeight + space;
    }
}
} // namespace linqora::standalone
