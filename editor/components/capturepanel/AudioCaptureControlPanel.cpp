/*
 * Builds a panel with one row of meters and toggles per output bus and runs a capture from it. The
 * rows are built once from the channel set and the recorders; afterwards their toggles hold the
 * selection that starting, colouring and saving all read. Starting prepares each ticked recorder
 * before the collection is switched on, while stopping goes straight to the collection. Whether a
 * capture runs is asked of the collection each time and not stored here. While the panel is
 * showing, a timer drives the pulse and the elapsed time.
 */
#include "editor/components/capturepanel/AudioCaptureControlPanel.h"

#include "editor/components/capturepanel/ComponentSnapshot.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"
#include "platform/desktop/UrlOpener.h"
#include "standalone/settings/StandaloneSettings.h"

#include <cmath>

namespace linqora::editor_components
{
namespace
{
// Gives an empty File when the system has no music directory, which leaves the destination field
// blank.
juce::File musicFolder()
{
    const auto music = juce::File::getSpecialLocation(juce::File::userMusicDirectory);
    return music.isDirectory() ? music : juce::File();
}

// The family's caption font at the look-and-feel's standard height.
juce::Font textFont()
{
    auto* laf = dynamic_cast<widgets::LookAndFeelVostrel*>(&juce::LookAndFeel::getDefaultLookAndFeel());
    return juce::Font("Grotesk Text 55", laf != nullptr ? laf->fontPointHeight : 10.0f, juce::Font::plain);
}

void nativeFolderChooser(const juce::File& start, std::function<void(const juce::File&)> chosen)
{
    // The callback holds a reference to the chooser because launchAsync returns at once, and the
    // dialog would close if its chooser were destroyed. A cancelled dialog passes on an empty
    // File.
    auto chooser = std::make_shared<juce::FileChooser>("Select a folder where the audio files will be stored.", start);
    chooser->launchAsync(juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                         [chooser, chosen = std::move(chosen)](const juce::FileChooser& c) { chosen(c.getResult()); });
}
} // namespace

juce::String legalCaptureName(const juce::String& name)
{
    return juce::File::createLegalFileName(name);
}

// Illegal characters are removed before the length is cut, so they do not use up room. A maxLength
// of 0 or less means no limit.
juce::String AudioCaptureControlPanel::NameRestrictionFilter::filterNewText(juce::TextEditor& editor,
                                                                            const juce::String& newInput)
{
    auto legal = legalCaptureName(newInput);
    if (maxLength > 0)
    {
        // Selected text is about to be replaced, so it counts as free room. With a limit of 20, 18
        // characters present and 5 of them selected, 20 - (18 - 5) leaves room for 7.
        const int room = std::max(0, maxLength - (editor.getTotalNumChars() - editor.getHighlightedRegion().getLength()));
        legal = legal.substring(0, room);
    }
    return legal;
}

AudioCaptureControlPanel::HyperlinkButtonExt::HyperlinkButtonExt(const juce::String& text)
    : juce::HyperlinkButton(text, {})
{
    setFont(textFont().withStyle(juce::Font::underlined), false, juce::Justification::centredLeft);
}

void AudioCaptureControlPanel::HyperlinkButtonExt::clicked()
{
    if (onClick)
        onClick();
}

// The controls first take their state from the processor and from defaults without notifying
// anyone, so building them changes nothing outside the panel. Stored settings are applied at the
// very end, with notifications, when all controls and listeners are in place. The processor,
// collection and preferences are held by reference and must outlive the panel.
AudioCaptureControlPanel::AudioCaptureControlPanel(editor_core::CommonAudioProcessor& processor_,
                                                   editor_capture::AudioRecorderCollection& collection_,
                                                   const juce::String& name,
                                                   foundation::GlobalPreferencesIfc& preferences_,
                                                   const CaptureChannelSet& channelSet)
    : chooseFolder(nativeFolderChooser),
      processor(processor_),
      collection(collection_),
      defaultName(name),
      preferences(preferences_),
      gainKnob("gain")
{
    hue = 9;
    vostrel::makeStandaloneSettingsOptions(settings, defaultName);
    if (auto* laf = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel()))
    {
        accent = laf->getHueColours(0).bright;
        text = laf->getHueColours(9).bright;
        section = laf->getHueColours(9).medium;
    }
    else
    {
        accent = juce::Colour(0xFFE8A33C);
        text = juce::Colour(0xFFE0E0E0);
        section = juce::Colour(0xFF505050);
    }
    // Dims each colour channel to five sevenths and keeps the alpha: 224 becomes 224 * 5 / 7 =
    // 160.
    dimmedText = juce::Colour::fromRGBA(static_cast<juce::uint8>(text.getRed() * 5 / 7),
                                        static_cast<juce::uint8>(text.getGreen() * 5 / 7),
                                        static_cast<juce::uint8>(text.getBlue() * 5 / 7), text.getAlpha());
    windowBackground = getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId);

    addAndMakeVisible(quickSelectorHeading);
    addAndMakeVisible(quickSelector);
    const int recorderCount = collection.getNumRecorders();
    for (const auto& group : channelSet)
    {
        // Shifted by one because a combo box uses id 0 for "nothing selected". A group without a
        // name still gets its section, but no menu item.
        const int itemId = group.index + 1;
        if (! group.name.empty())
            quickSelector.addItem(group.name, itemId);
        GroupSection sectionEntry;
        sectionEntry.label = std::make_unique<widgets::SmallLabel>(group.name);
        sectionEntry.label->setJustificationType(juce::Justification::centred);
        sectionEntry.label->setColour(widgets::smallLabelTextColourId, dimmedText);
        addAndMakeVisible(*sectionEntry.label);
        for (const auto& entry : group.entries)
        {
            // Checked before getRecorder(), which indexes without a range check of its own. A
            // skipped entry gets no row, so a row's position can differ from its bus number; use
            // row.bus to address a bus.
            if (entry.number < 0 || entry.number >= recorderCount)
            {
                foundation::getGlobalLogger()->error("Audio capture: no recorder for channel entry {} ({})",
                                                     entry.number, entry.name);
                continue;
            }
            Row row;
            row.bus = entry.number;
            row.recorder = &collection.getRecorder(entry.number);
            row.monitorToggle = std::make_unique<widgets::LabeledOnOffButton>();
            row.monitorToggle->vertical = true;
            row.monitorToggle->setHue(4);
            row.monitorToggle->setToggleState(processor.isBusActive(entry.number), juce::dontSendNotification);
            row.monitorToggle->addListener(this);
            addAndMakeVisible(*row.monitorToggle);
            row.captureToggle = std::make_unique<widgets::LabeledOnOffButton>();
            row.captureToggle->vertical = true;
            row.captureToggle->setHue(4);
            // Only bus 0 starts out ticked for capture, until stored settings or the user change
            // it.
            row.captureToggle->setToggleState(entry.number == 0, juce::dontSendNotification);
            row.captureToggle->addListener(this);
            addAndMakeVisible(*row.captureToggle);
            row.label = std::make_unique<widgets::SmallLabel>(entry.shortName);
            row.label->setJustificationType(juce::Justification::centred);
            addAndMakeVisible(*row.label);
            // Keyed by menu item id, so comboBoxChanged() can look up a choice directly. Each bus
            // is also entered under the "All" item.
            groupMembers[itemId].insert(entry.number);
            groupMembers[kAllItemId].insert(entry.number);
            for (int c = 0; c < row.recorder->getNumChannels(); ++c)
            {
                Meter meter;
                meter.background = std::make_unique<juce::DrawableRectangle>();
                // Added hidden, and before the meter so that it lies behind it.
                // updateCaptureState() shows it while its bus is being captured.
                addChildComponent(*meter.background);
                // Shared ownership is needed because subscribeMeters() hands the recorder a weak
                // pointer to the meter.
                meter.meter = std::make_shared<widgets::PlainVerticalLevelMeter>();
                meter.meter->decibelScale = true;
                meter.meter->minDecibels = -60.0f;
                meter.meter->showPeakLabel = false;
                meter.meter->refreshRate = 30;
                meter.meter->backgroundColour = meterBackground;
                addAndMakeVisible(*meter.meter);
                row.meters.push_back(std::move(meter));
            }
            // Stores an index and not a pointer, since rows may move its elements as it grows. It
            // is read before the push, so it is the index this row is about to get.
            sectionEntry.rows.push_back(rows.size());
            rows.push_back(std::move(row));
        }
        groupSections.push_back(std::move(sectionEntry));
    }

    for (auto* heading : {&captureHeading, &monitorHeading})
    {
        heading->setColour(widgets::panelHeadingLabelTextColourId, dimmedText);
        heading->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(*heading);
    }

    gainLabel.setColour(widgets::smallLabelTextColourId, dimmedText);
    gainLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(gainLabel);
    monitorMeterLeft = std::make_shared<widgets::PlainHorizontalLevelMeter>();
    monitorMeterRight = std::make_shared<widgets::PlainHorizontalLevelMeter>();
    for (auto& meter : {monitorMeterLeft, monitorMeterRight})
    {
        meter->refreshRate = 30;
        meter->backgroundColour = meterBackground;
        addAndMakeVisible(*meter);
    }
    gainKnob.setRange(-24.0, 24.0, 0.1);
    gainKnob.setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);
    gainKnob.referToValue(preferences.getSliderMouseWheelValue());
    gainKnob.setHue(4);
    const float gain = processor.getMasterGain();
    // Converts the linear gain to decibels: 1.0 gives 0 and 0.5 gives about -6. A gain of zero has
    // no logarithm, so -100 is passed instead.
    gainKnob.setValue(gain > 0.0f ? 20.0 * std::log10(static_cast<double>(gain)) : -100.0, juce::dontSendNotification);
    gainKnob.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    addAndMakeVisible(gainKnob);

    // With a single named group, "All" would offer no further choice, so it is added only from two
    // on.
    if (quickSelector.getNumItems() > 1)
        quickSelector.addItem("All", kAllItemId);
    quickSelector.setTextWhenNothingSelected("Select Group...");
    quickSelector.setSelectedId(0, juce::dontSendNotification);
    quickSelector.addListener(this);

    // Centres the text in 28 pixels less a 2 pixel allowance: a font height of 10 gives (28 - 10 -
    // 2) / 2 = 8.
    const int topIndent = static_cast<int>((28.0f - textFont().getHeight() - 2.0f) / 2.0f);
    for (auto* editor : {&nameEditor, &destinationEditor})
    {
        editor->setFont(textFont());
        editor->setIndents(0, topIndent);
        editor->setColour(juce::TextEditor::textColourId, text);
    }
    auto state = processor.getPluginState();
    juce::String initialName = defaultName;
    // A selected device lends its name to the files. If it has a non-zero id but no name, a
    // placeholder is used; with no device selected, the name given to the constructor stays.
    if (state != nullptr && state->getInt64Property(foundation::ids::SelectedDeviceUID, 0) != 0)
    {
        initialName = state->getSelectedDeviceName();
        if (initialName.isEmpty())
            initialName = "No Device Selected";
    }
    // Cleaned by hand because the filter is attached only afterwards. The filter's length limit is
    // therefore not applied to this first name.
    nameEditor.setText(legalCaptureName(initialName), false);
    nameEditor.setInputFilter(&nameFilter, false);
    addAndMakeVisible(nameHeading);
    addAndMakeVisible(nameEditor);

    folder = juce::File(preferences.getAudioCaptureFolder());
    // Falls back to the music folder when nothing is stored or the stored folder is gone. The
    // preference itself is left as it was until the user picks a folder.
    if (preferences.getAudioCaptureFolder().isEmpty() || ! folder.isDirectory())
        folder = musicFolder();
    destinationEditor.setReadOnly(true);
    destinationEditor.setCaretVisible(false);
    destinationEditor.setText(folder.getFullPathName(), false);
    addAndMakeVisible(destinationHeading);
    addAndMakeVisible(destinationEditor);
    browseButton.addListener(this);
    addAndMakeVisible(browseButton);
    openFolderLink.setColour(juce::HyperlinkButton::textColourId, dimmedText);
    // Looks at the folder at the time of the click, so it follows later choices and does nothing
    // if the folder has since been removed.
    openFolderLink.onClick = [this] {
        if (folder.getFullPathName().isNotEmpty() && folder.exists())
            desktop::openInDesktop(folder.getFullPathName().toStdString());
    };
    addAndMakeVisible(openFolderLink);

    startButton.addListener(this);
    addAndMakeVisible(startButton);
    statusLabel.setColour(widgets::smallLabelTextColourId, accent);
    statusLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(statusLabel);

    // Asks the collection for its state, so a panel opened during a running capture shows it at
    // once.
    updateCaptureState();
    updateCaptureColours();
    collection.addChangeListener(this);
    // Must stay last: the notifications it sends run buttonClicked() and knobValueChanged(), which
    // use the rows, labels and processor.
    loadSettings();
}

// Detaches from everything that outlives the panel, then saves while the toggles and the knob
// still exist. A running capture is not stopped here.
AudioCaptureControlPanel::~AudioCaptureControlPanel()
{
    stopTimer();
    subscribeMeters(false);
    for (auto& row : rows)
    {
        row.monitorToggle->removeListener(this);
        row.captureToggle->removeListener(this);
    }
    browseButton.removeListener(this);
    startButton.removeListener(this);
    quickSelector.removeListener(this);
    gainKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    collection.removeChangeListener(this);
    saveSettings();
}

// Applies the stored state through synchronous notifications, so monitoring and gain reach the
// processor by the same path as a user's click. If nothing valid is stored, the values set by the
// constructor stay.
void AudioCaptureControlPanel::loadSettings()
{
    const auto stored = vostrel::loadAudioCaptureSettings(settings, collection.getNumRecorders());
    if (! stored.valid)
        return;
    for (auto& row : rows)
    {
        const auto bus = static_cast<size_t>(row.bus);
        // Guards against a stored list that is shorter than the present number of buses; a row
        // beyond its end keeps its state.
        if (bus < stored.monitorBus.size())
            row.monitorToggle->setToggleState(stored.monitorBus[bus], juce::sendNotificationSync);
        if (bus < stored.captureBus.size())
            row.captureToggle->setToggleState(stored.captureBus[bus], juce::sendNotificationSync);
    }
    gainKnob.setValue(stored.mainBusGain, juce::sendNotificationSync);
}

// Runs from the destructor, from which no exception may escape, so a failure is only logged.
void AudioCaptureControlPanel::saveSettings()
{
    try
    {
        vostrel::AudioCaptureSettings current;
        const auto buses = static_cast<size_t>(collection.getNumRecorders());
        // Sized by recorders and not by rows, since the entries are indexed by bus. A bus without
        // a row is stored as off.
        current.monitorBus.assign(buses, false);
        current.captureBus.assign(buses, false);
        for (const auto& row : rows)
        {
            current.monitorBus[static_cast<size_t>(row.bus)] = row.monitorToggle->getToggleState();
            current.captureBus[static_cast<size_t>(row.bus)] = row.captureToggle->getToggleState();
        }
        current.mainBusGain = gainKnob.getValue();
        current.valid = true;
        if (! vostrel::saveAudioCaptureSettings(settings, current))
            throw std::runtime_error("the settings file could not be written");
    }
    catch (const std::exception& e)
    {
        foundation::getGlobalLogger()->error("Could not save audio capture control panel settings: {}", e.what());
    }
}

// Each channel meter listens to its own recorder channel, while the two horizontal meters follow
// channels 0 and 1 of the processor's first output. Removal is also requested when nothing was
// subscribed, as on the first show.
void AudioCaptureControlPanel::subscribeMeters(bool subscribe)
{
    auto& publisher = processor.getSamplePublisher();
    for (auto& row : rows)
        for (size_t c = 0; c < row.meters.size(); ++c)
        {
            std::weak_ptr<editor_core::SampleSubscriberIfc> meter = row.meters[c].meter;
            if (subscribe)
                row.recorder->addSubscriber(static_cast<int>(c), meter);
            else
                row.recorder->removeSubscriber(meter);
        }
    if (subscribe)
    {
        publisher.addListener(editor_core::SamplePublisher::kOutputGroup, 0, 0, monitorMeterLeft);
        publisher.addListener(editor_core::SamplePublisher::kOutputGroup, 0, 1, monitorMeterRight);
    }
    else
    {
        publisher.removeListener(monitorMeterLeft);
        publisher.removeListener(monitorMeterRight);
    }
}

void AudioCaptureControlPanel::visibilityChanged()
{
    // Unsubscribe first, so that a second show never subscribes twice.
    subscribeMeters(false);
    // Being visible is not enough: isShowing() also needs every parent to be visible, so a panel
    // in a hidden window costs no meter or timer work.
    if (isShowing())
    {
        subscribeMeters(true);
        // 33 ms gives about 30 ticks a second, in step with the meters' refresh rate.
        startTimer(33);
    }
    else
    {
        stopTimer();
    }
}

// A monitor toggle acts on the processor at once. A capture toggle only changes the colours and
// the start button here; its state is read when a capture starts.
void AudioCaptureControlPanel::buttonClicked(juce::Button* button)
{
    if (button == &startButton)
    {
        // This is the requested state, not the one the audio thread last applied, so a click never
        // waits for an audio block to decide between start and stop.
        if (collection.isRecording())
        {
            collection.stopRecording();
            updateCaptureState();
        }
        else
        {
            startCapture();
        }
        return;
    }
    if (button == &browseButton)
    {
        // The dialog can answer after the panel has been deleted; the safe pointer is then null. A
        // cancelled choice arrives as an empty File and leaves folder and preference alone.
        juce::Component::SafePointer<AudioCaptureControlPanel> self(this);
        chooseFolder(folder, [self](const juce::File& chosen) {
            if (self == nullptr || chosen == juce::File() || ! chosen.isDirectory())
                return;
            self->folder = chosen;
            self->destinationEditor.setText(chosen.getFullPathName(), false);
            self->preferences.setAudioCaptureFolder(chosen.getFullPathName());
        });
        return;
    }
    for (auto& row : rows)
    {
        if (button == row.monitorToggle.get())
        {
            processor.setBusActive(row.bus, button->getToggleState());
            return;
        }
        if (button == row.captureToggle.get())
        {
            updateCaptureColours();
            return;
        }
    }
}

// Starts all ticked buses or none. Each recorder gets its name and folder before prepare(), and
// the collection is switched on only after the loop has finished without a failure.
void AudioCaptureControlPanel::startCapture()
{
    auto logger = foundation::getGlobalLogger();
    logger->info("start capture");
    // Read once and given to each recorder, so that all files of a capture share one start time
    // however long preparing takes.
    const auto startTime = juce::Time::currentTimeMillis();
    for (auto& row : rows)
    {
        if (! row.captureToggle->getToggleState())
            continue;
        const auto prefix = nameEditor.getText();
        logger->info("filename prefix: {}, outputdir: {}", prefix.toStdString(), folder.getFullPathName().toStdString());
        row.recorder->setFilenamePrefix(prefix);
        row.recorder->setFolder(folder);
        if (! row.recorder->prepare(startTime))
        {
            logger->error("Failed to prepare one or more recorder.");
            // Earlier rows may already be prepared, so all rows are discarded, including those
            // that were not ticked.
            for (auto& other : rows)
                other.recorder->discardRecording();
            juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                             .withIconType(juce::MessageBoxIconType::WarningIcon)
                                             .withTitle("Audio Capture")
                                             .withMessage("Failed to create audio file(s)!")
                                             .withButton("OK")
                                             .withAssociatedComponent(this),
                                         nullptr);
            return;
        }
    }
    pulseValue = pulseMinimum;
    // The pulse starts at its minimum. With a positive kPulseStep the first tick goes below it, is
    // clamped back and turns the step upwards, so the colour then rises.
    pulseStep = -kPulseStep;
    updatePulseColours();
    collection.startRecording();
    updateCaptureState();
}

// The box works as a command menu: a choice replaces the whole capture selection, clearing buses
// outside the group. Each toggle that changes notifies buttonClicked(), which refreshes colours
// and the start button.
void AudioCaptureControlPanel::comboBoxChanged(juce::CustomComboBox* box)
{
    if (box != &quickSelector)
        return;
    const auto found = groupMembers.find(box->getSelectedId());
    if (found != groupMembers.end())
        for (auto& row : rows)
            row.captureToggle->setToggleState(found->second.count(row.bus) > 0, juce::sendNotificationSync);
    // Back to the placeholder text, so the same group can be picked twice in a row. Notifying here
    // would call this method again.
    quickSelector.setSelectedId(0, juce::dontSendNotification);
}

void AudioCaptureControlPanel::knobValueChanged(widgets::BaseKnob&, double value)
{
    // Inverse of the conversion in the constructor: 0 dB gives 1.0 and -6 dB about 0.5. Values of
    // -100 or less mean silence, not a very small gain.
    processor.setMasterGain(value > -100.0 ? static_cast<float>(std::pow(10.0, value / 20.0)) : 0.0f);
}

void AudioCaptureControlPanel::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    updateStatus();
}

// Runs on each change message and each capture state update, so one overrun can be logged more
// than once while the flag stays set.
void AudioCaptureControlPanel::updateStatus()
{
    if (collection.hasOverrun())
    {
        foundation::getGlobalLogger()->warn("{}", kOverrunText.toStdString());
        statusLabel.setText(kOverrunText, juce::dontSendNotification);
    }
    else
    {
        statusLabel.setText({}, juce::dontSendNotification);
    }
}

// Call after each start or stop. Name, folder and bus selection are locked during a capture
// because the recorders received them when it was prepared; monitoring and gain stay adjustable.
void AudioCaptureControlPanel::updateCaptureState()
{
    const bool recording = collection.isRecording();
    quickSelector.setEnabled(! recording);
    browseButton.setEnabled(! recording);
    nameEditor.setReadOnly(recording);
    nameEditor.setCaretVisible(! recording);
    for (auto& row : rows)
    {
        row.captureToggle->setEnabled(! recording);
        for (auto& meter : row.meters)
            meter.background->setVisible(recording && row.captureToggle->getToggleState());
    }
    updateStartButton();
    updateStatus();
}

void AudioCaptureControlPanel::updateCaptureColours()
{
    bool any = false;
    for (auto& row : rows)
    {
        const bool on = row.captureToggle->getToggleState();
        any = any || on;
        row.label->setColour(widgets::smallLabelTextColourId, on ? text : dimmedText);
        for (auto& meter : row.meters)
        {
            // Setting the colour is a plain assignment that redraws nothing, hence the repaint
            // below.
            meter.meter->levelColour = on ? text : dimmedText;
            meter.meter->repaint();
        }
    }
    // Without a ticked bus there is nothing to record, so the button is disabled.
    startButton.setEnabled(any);
}

// A pulse value of 0 would give the window background and 1 the full accent colour.
juce::Colour AudioCaptureControlPanel::pulseColour() const
{
    return windowBackground.interpolatedWith(accent, pulseValue);
}

// Hidden backgrounds are filled too, so they already have the current colour when a capture makes
// them visible.
void AudioCaptureControlPanel::updatePulseColours()
{
    const auto fill = pulseColour();
    for (auto& row : rows)
        for (auto& meter : row.meters)
            meter.background->setFill(juce::FillType(fill));
}

// Minutes do not roll over into hours: 75 seconds give "Stop (01:15)" and 3700 give "Stop
// (61:40)".
juce::String AudioCaptureControlPanel::stopText(juce::int64 seconds)
{
    const auto minutes = seconds / 60;
    const auto rest = seconds % 60;
    return "Stop (" + juce::String(minutes).paddedLeft('0', 2) + ":" + juce::String(rest).paddedLeft('0', 2) + ")";
}

void AudioCaptureControlPanel::updateStartButton()
{
    if (! collection.isRecording())
    {
        startButton.setButtonText("Start Capture");
        startButton.removeColour(juce::TextButton::buttonColourId);
        return;
    }
    // Uses the collection's own clock, which can be replaced, so both times come from the same
    // source. Part seconds are cut off, and a negative span is shown as zero.
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(collection.now() - collection.getRecordingStart()).count();
    startButton.setButtonText(stopText(std::max<juce::int64>(0, elapsed)));
    // The pulse value is scaled to 0..255 and cast, which selects the 8-bit form of withAlpha()
    // over the one that takes a float.
    startButton.setColour(juce::TextButton::buttonColourId,
                          accent.withAlpha(static_cast<juce::uint8>(juce::roundToInt(pulseValue * 255.0f))));
}

// Moves the pulse up and down between its limits. It also runs without a capture, since the timer
// depends only on the panel being shown.
void AudioCaptureControlPanel::timerCallback()
{
    pulseValue += pulseStep;
    if (pulseValue <= pulseMinimum || pulseValue >= pulseMaximum)
    {
        pulseStep = -pulseStep;
        // Sets the value exactly on the limit. Left beyond it, one step back might not re-enter
        // the range, and the direction would flip again.
        pulseValue = pulseValue <= pulseMinimum ? pulseMinimum : pulseMaximum;
    }
    updatePulseColours();
    updateStartButton();
}

bool AudioCaptureControlPanel::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress(juce::KeyPress::endKey, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0))
    {
        saveComponentSnapshot(*this, "Linqora Standalone Recording", 7680.0f);
        return true;
    }
    // Reports other keys as unused so that parent components can handle them.
    return false;
}

// Draws the rectangles that resized() computed. They reach past the window's edges, so their outer
// side lines are clipped and the horizontal lines run the full width.
void AudioCaptureControlPanel::paint(juce::Graphics& g)
{
    g.fillAll(windowBackground);
    g.setColour(section);
    g.drawRect(channelArea, 1);
    g.drawRect(captureLine, 1);
    g.drawRect(groupArea, 1);
}

// Lays out the selector from the top and the status, button and file fields from the bottom
// upwards; the channel area gets the height in between. The order matters, as each step moves y or
// bottom for the next.
void AudioCaptureControlPanel::resized()
{
    const int width = getWidth();
    const int w = std::max(0, width - 40);
    const int h = std::max(0, getHeight() - 40);
    const int controlHeight = kRowHeight - 2 * kMargin;

    int y = 20;
    quickSelectorHeading.setBounds(14, y, w, 18);
    y += 18;
    quickSelector.setBounds(24, y + kMargin, std::min(w - 8, 140), controlHeight);
    y += kRowHeight + 20;
    const int channelTop = y;

    int bottom = 20 + h;
    bottom -= kRowHeight;
    statusLabel.setBounds(24, bottom + kMargin, w - 8, controlHeight);
    bottom -= kRowHeight;
    startButton.setBounds((width - 100) / 2, bottom + kMargin, 100, controlHeight);
    bottom -= 18;
    bottom -= 18;
    const int linkWidth = textFont().getStringWidth(openFolderLink.getButtonText()) + 6;
    openFolderLink.setBounds(24, bottom, linkWidth, 18);
    bottom -= kRowHeight;
    // Leaves 80 pixels for the browse button and a gap of 12. At a width of 600, w is 560: the
    // field spans 24 to 484 and the button 496 to 576.
    destinationEditor.setBounds(24, bottom + kMargin, w - 8 - 80 - 12, controlHeight);
    browseButton.setBounds(24 + w - 8 - 80, bottom + kMargin, 80, controlHeight);
    bottom -= 18;
    destinationHeading.setBounds(14, bottom, w, 18);
    bottom -= 18;
    bottom -= kRowHeight;
    nameEditor.setBounds(24, bottom + kMargin, w - 8, controlHeight);
    bottom -= 18;
    nameHeading.setBounds(14, bottom, w, 18);
    bottom -= 18;
    // In a window too short for both stacks this makes the channel area empty instead of negative
    // in height.
    const int channelBottom = std::max(channelTop, bottom);
    channelArea = {-1, channelTop, width + 2, channelBottom - channelTop};

    const int leftWidth = std::min(w, 120);
    // The lower controls are placed upwards from the bottom edge: capture toggles, a gap of 8,
    // monitor toggles, then the bus labels. The meters take whatever height remains above.
    const int captureY = channelBottom - kMargin - 28;
    const int monitorY = captureY - 8 - 28;
    const int labelY = monitorY - kLabelHeight;
    gainLabel.setBounds(14, channelTop + 4, leftWidth, kLabelHeight);
    const int knobTop = channelTop + 4 + kLabelHeight + 8;
    // The knob is at most 60 high and shrinks to stay above the two monitor meters, whose upper
    // edge is at monitorY - 28.
    gainKnob.setBounds(14, knobTop, leftWidth, std::max(0, std::min(60, monitorY - 28 - knobTop)));
    monitorMeterRight->setBounds(44, monitorY - 4 - 12, 60, 12);
    monitorMeterLeft->setBounds(44, monitorY - 4 - 24, 60, 12);
    monitorHeading.setBounds(14, monitorY + 2, leftWidth, kLabelHeight);
    captureHeading.setBounds(14, captureY + 2, leftWidth, kLabelHeight);
    captureLine = {-1, captureY + 2 - 4, width + 2, 1};

    int x = 14 + leftWidth + 24;
    groupArea = {x - 12, channelTop, width - (x - 12) + 1, channelBottom - channelTop};
    for (auto& group : groupSections)
    {
        const int groupX = x;
        for (size_t i = 0; i < group.rows.size(); ++i)
        {
            auto& row = rows[group.rows[i]];
            const int channels = static_cast<int>(row.meters.size());
            // Gaps lie only between meters: two channels need two widths and one gap. The lower
            // bound keeps a recorder without channels at width 0.
            const int columnWidth = channels * kMeterWidth + std::max(0, channels - 1) * kMeterGap;
            const int meterTop = channelTop + 4 + kLabelHeight;
            for (int c = 0; c < channels; ++c)
            {
                const juce::Rectangle<int> bar(x + c * (kMeterWidth + kMeterGap), meterTop, kMeterWidth,
                                               std::max(0, labelY - 4 - meterTop));
                row.meters[static_cast<size_t>(c)].meter->setBounds(bar);
                // Two pixels larger than the meter on each side, so the pulse shows as a frame
                // around it.
                row.meters[static_cast<size_t>(c)].background->setRectangle(bar.expanded(2).toFloat());
            }
            const int centre = x + columnWidth / 2;
            const int labelWidth = row.label->getFont().getStringWidth(row.label->getText()) + 4;
            row.label->setBounds(centre - labelWidth / 2, labelY, labelWidth, kLabelHeight);
            row.monitorToggle->setBounds(centre - 8, monitorY, 16, 28);
            row.captureToggle->setBounds(centre - 8, captureY, 16, 28);
            // No gap follows the last row, so x ends at the group's right edge and the group label
            // below can be centred over its columns.
            x += columnWidth + (i + 1 < group.rows.size() ? kRowGap : 0);
        }
        // Reaches 20 pixels beyond the group on both sides, which keeps it centred and gives a
        // name room over a narrow group.
        group.label->setBounds(groupX - 20, channelTop + 4, std::max(0, x - groupX) + 40, kLabelHeight);
        x += kGroupGap;
    }
}
} // namespace linqora::editor_components
