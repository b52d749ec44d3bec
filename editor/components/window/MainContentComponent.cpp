/*
 * Builds and runs the editor window's content from an EditorModel: header controls, two section
 * pages, a footer and the strip with the keyboard or the pads. The constructor makes the children
 * and sets them from the stored plug-in state. From then on that state links the parts:
 * buttonClicked and comboBoxChanged write to it, opened reads the flags back, and the layout
 * follows them. A toggle click ends in a change message to this component's listeners, since
 * nothing here resizes the content itself. Tabs and pages are tied by index alone, so both must be
 * added in the same order.
 */
#include "editor/components/window/MainContentComponent.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/components/header/SmallControls.h"
#include "editor/components/window/LayoutSteps.h"
#include "editor/components/window/WindowShell.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "standalone/StandaloneFilterWindow.h"

#include <algorithm>
#include <array>

namespace linqora::editor_window
{
namespace
{
constexpr auto kScaleChoices = WindowShell::kScaleChoices;
constexpr int kPatternBanks = 8;
constexpr int kPatternsPerBank = 16;

std::vector<editor_components::HeaderSyncSettings::Entry> syncEntriesOf(const EditorModel& model)
{
    return model.syncEntries.empty() ? editor_components::HeaderSyncSettings::defaultEntries() : model.syncEntries;
}

void colourHeaderButton(juce::Button& button, const EditorModel::HeaderButtonColours& colours)
{
    button.setColour(widgets::fontButtonBackgroundColourId, juce::Colour(colours.background));
    button.setColour(widgets::fontButtonBackgroundOnColourId, juce::Colour(colours.backgroundOn));
    button.setColour(widgets::fontButtonGlyphColourId, juce::Colour(colours.glyph));
    button.setColour(widgets::fontButtonGlyphOnColourId, juce::Colour(colours.glyphOn));
}
} // namespace

int MainContentComponent::offeredScale(int storedPercent)
{
    return WindowShell::offeredScale(storedPercent);
}

// Decides whether the capture button can exist, whether total recall gets a place in the header
// and whether the surrounding window is coloured.
bool MainContentComponent::isStandalone() const
{
    return processor.getWrapper() == juce::AudioProcessor::wrapperType_Standalone;
}

// The configuration is moved into model, so the later initialisers read model and not the
// parameter. Members are initialised in the order of their declaration, so model has to be
// declared ahead of those that read it, and deviceList ahead of the deviceSelector that refers to
// it.
MainContentComponent::MainContentComponent(editor_core::SynthAudioProcessor& owner, EditorModel configuration)
    : processor(owner), model(std::move(configuration)), modelHue(model.colour),
      logo(modelHue, model.name, model.makeLogoMark ? model.makeLogoMark() : juce::Path()),
      totalRecallButton("Total Recall", owner),
      sidechainButton(juce::WeakReference<editor_core::SynthAudioProcessor>(&owner)),
      syncSettings(owner.getPluginState(), owner.getWrapper(), syncEntriesOf(model)),
      deviceList(deviceListFor(owner, model.productTypes)), deviceSelector(*owner.getPluginState(), *deviceList),
      footer(owner.getNotificationManager()), pads(owner.getKeyboardState(), owner, model.padsOptions),
      keyboard(owner.getKeyboardState(), juce::MidiKeyboardComponent::horizontalKeyboard),
      windowColour(static_cast<int>(model.colour))
{
    auto& preferences = *processor.getPreferences();

    // The standalone window around us takes the model's colour.
    if (isStandalone())
        if (auto* window = dynamic_cast<vostrel::StandaloneFilterWindow*>(juce::TopLevelWindow::getTopLevelWindow(0)))
        {
            window->setBackgroundColour(modelHue);
            window->getOptionsButton().setColour(juce::TextButton::buttonColourId, modelHue);
        }

    addAndMakeVisible(deviceSelector);
    deviceSelector.setColour(0x2002030, juce::Colour(0xFF2B2B2Bu));

    // Without a factory an empty component stands in, so that page 0 exists and the browser stays
    // page 1. A factory that is set must return a page, because the result is used at once.
    std::unique_ptr<juce::Component> first =
        model.makeFirstPage ? model.makeFirstPage(processor) : std::make_unique<juce::Component>();
    first->setComponentID("KitSoundEditor");
    firstPage = first.get();
    auto browser = model.makeSecondPage
                       ? model.makeSecondPage(processor)
                       : std::make_unique<editor_components::SoundBrowser>(processor, model.browserOptions);
    soundBrowser = browser.get();
    for (juce::Component* page : {first.get(), static_cast<juce::Component*>(browser.get())})
    {
        page->setVisible(true);
        page->setSize(kPageWidth, kPageHeight);
        page->setBounds(0, 0, kPageWidth, kPageHeight);
    }
    // The first page takes part in the shared mouse wheel setting only if it implements the
    // enabler; the browser does so in any case.
    if (auto* wheel = dynamic_cast<widgets::MouseWheelValueChangeEnabler*>(first.get()))
        wheel->referToValue(preferences.getSliderMouseWheelValue());
    browser->referToValue(preferences.getSliderMouseWheelValue());
    // The order gives the page indices that the tabs select: 0 for the editor, 1 for the browser.
    // After release() the members firstPage and soundBrowser are plain pointers that delete
    // nothing.
    sectionPages.addPage(first.release());
    sectionPages.addPage(browser.release());
    sectionPages.setBounds(0, 0, kPageWidth, kPageHeight);
    sectionPages.setCurrentTabIndex(0);

    disconnectedLabel.setText(juce::translate("This device is currently disconnected from the system."),
                              juce::dontSendNotification);
    addAndMakeVisible(disconnectedLabel);
    disconnectedLabel.setFont(juce::Font("Grotesk Text 55", 29.0f, juce::Font::plain));
    disconnectedLabel.setJustificationType(juce::Justification::centred);
    disconnectedLabel.setEditable(false, false, false);
    disconnectedLabel.setBorderSize({});
    disconnectedLabel.setMinimumHorizontalScale(1.0f);
    // This has to follow addAndMakeVisible, which would show the label again.
    disconnectedLabel.setVisible(false);

    addAndMakeVisible(sectionTabBar);
    sectionTabBar.addChangeListener(this);
    addAndMakeVisible(sectionPages);
    createSectionTabs();
    sectionTabBar.setCurrentTabIndex(0);

    // A model without a sidechain still has the button as a member, coloured and laid out, but it
    // never becomes a child and so is never seen.
    if (model.hasSidechain)
        addAndMakeVisible(sidechainButton);
    colourHeaderButton(sidechainButton, model.headerButtonColours);
    sidechainButton.glyphInset = 4;
    addAndMakeVisible(syncSettings);
    addAndMakeVisible(totalRecallButton);

    // The standalone processor's recorders write files; a collection that
    // records nothing gets no button.
    auto* recorders = dynamic_cast<editor_capture::AudioRecorderCollection*>(&processor.getAudioRecorders());
    // If one of the three conditions fails, audioCaptureButton stays null, and the layouts test
    // for that before they give it a slot.
    if (isStandalone() && recorders != nullptr && model.makeChannelSet)
    {
        audioCaptureButton = std::make_unique<editor_components::AudioCaptureControlPanelButton>(
            processor, windowColour, *recorders, model.name, preferences, model.makeChannelSet());
        addAndMakeVisible(*audioCaptureButton);
        audioCaptureButton->glyphInset = 0;
        audioCaptureButton->glyphBottomInset = 0;
        const auto& colours = model.headerButtonColours;
        if (colours.captureGlyph != 0)
            for (const int id : {widgets::fontButtonGlyphColourId, widgets::fontButtonGlyphOnColourId})
                audioCaptureButton->setColour(id, juce::Colour(colours.captureGlyph));
        if (colours.captureBackground != 0)
            for (const int id : {widgets::fontButtonBackgroundColourId, widgets::fontButtonBackgroundOnColourId})
                audioCaptureButton->setColour(id, juce::Colour(colours.captureBackground));
    }

    addAndMakeVisible(footer);

    keyboardToggle = std::make_unique<widgets::FontButton>("r", &widgets::getVostrelIconFont);
    // padsToggle exists only for keyboardOrPads. Its being null is how the rest of the class
    // recognises the two strips that have a single toggle, so test it before each use.
    if (model.strip == EditorModel::Strip::keyboardOrPads)
        padsToggle = std::make_unique<widgets::FontButton>("C", &widgets::getVostrelIconFont);
    for (auto* toggle : {keyboardToggle.get(), padsToggle.get()})
    {
        if (toggle == nullptr)
            continue;
        addAndMakeVisible(*toggle);
        // The button flips its state before it calls its listeners, so buttonClicked reads the new
        // state and not the old one.
        toggle->setClickingTogglesState(true);
        toggle->addListener(this);
        colourHeaderButton(*toggle, model.headerButtonColours);
    }
    keyboardToggle->setTooltip(juce::translate("Show/hide keyboard"));
    if (padsToggle != nullptr)
        padsToggle->setTooltip(juce::translate("Show/hide pads"));

    addAndMakeVisible(keyboard);
    keyboard.setVisible(opened(model.keyboardProperty));
    keyboard.setWantsKeyboardFocus(false);
    keyboard.setAvailableRange(model.lowestKey, model.highestKey);
    keyboard.setLowestVisibleKey(model.lowestKey);
    // With keyboardOnly the pads remain a member but are never added as a child.
    if (model.strip != EditorModel::Strip::keyboardOnly)
    {
        addAndMakeVisible(pads);
        // Side by side there is no flag for the pads alone, so they follow the keyboard's.
        pads.setVisible(padsToggle != nullptr ? opened(view_settings::OpenedPads)
                                              : opened(model.keyboardProperty));
    }

    addAndMakeVisible(patternSelector);
    // Item ids run on across the banks: A01 is 1, A16 is 16, B01 is 17 and H16 is 128. They start
    // at 1 because a combo box uses id 0 for nothing selected. comboBoxChanged relies on this
    // numbering.
    for (int bank = 0; bank < kPatternBanks; ++bank)
    {
        const juce::String letter = juce::String::charToString(static_cast<juce::juce_wchar>('A' + bank));
        juce::PopupMenu sub;
        for (int n = 1; n <= kPatternsPerBank; ++n)
            sub.addItem(bank * kPatternsPerBank + n, letter + juce::String(n).paddedLeft('0', 2));
        patternSelector.getRootMenu()->addSubMenu(letter, sub);
    }
    patternSelector.addListener(this);

    addAndMakeVisible(scaleSelector);
    // The percentage serves as the item's id, so the selected id can be stored as the scale and a
    // stored scale selected without a table.
    for (int percent : kScaleChoices)
        scaleSelector.addItem(juce::String(percent) + "%", percent);
    const int scale = offeredScale(state().getIntProperty(view_settings::UIScale, kDefaultScale));
    scaleSelector.addListener(this);
    processor.getEditorBroadcaster().addChangeListener(this);
    // The scale selector shows what another component stores, silently.
    state().addChangeListener(this);

    // Every holder of the shared wheel value takes it again; nothing is
    // written, so another program's change in between is not undone.
    preferences.getSliderMouseWheelValue().getValueSource().sendChangeMessage(true);

    // From here on the calls settle the z-order, each one putting its component above those before
    // it. The false leaves the keyboard focus where it is.
    addAndMakeVisible(logo);
    sectionTabBar.toFront(false);
    sectionPages.toFront(false);
    // A model's pages may reach under the footer and the strip; those stay
    // in front.
    footer.toFront(false);
    keyboard.toFront(false);
    logo.toFront(false);
    // Clicks on the logo go through to whatever lies beneath it.
    logo.setInterceptsMouseClicks(false, false);
    if (model.makeLogo)
        if ((modelLogo = model.makeLogo()) != nullptr)
        {
            addAndMakeVisible(*modelLogo);
            modelLogo->setInterceptsMouseClicks(false, false);
        }

    // Added after the toFront calls, so that it covers the other children; a null result means
    // there is no welcome screen.
    if ((welcomeScreen = makeWelcomeScreen(processor, preferences)) != nullptr)
        addAndMakeVisible(*welcomeScreen);

    // The notification arrives later, from the message loop, and comboBoxChanged then writes the
    // id to the state. A stored percentage that offeredScale replaced is thus replaced there as
    // well.
    scaleSelector.setSelectedId(scale, juce::sendNotificationAsync);
    // An opaque component must paint every pixel of its area, which the fillAll in paint does.
    setOpaque(true);

    // A synchronous change of state runs buttonClicked, which makes the two flags exclusive. If
    // both are stored as true, turning the pads toggle on clears the keyboard's flag, and the line
    // for the keyboard toggle then reads false: the pads stay open. The other order would keep the
    // keyboard. A flag stored as false changes no toggle and so writes nothing.
    if (padsToggle != nullptr)
        padsToggle->setToggleState(opened(view_settings::OpenedPads), juce::sendNotificationSync);
    keyboardToggle->setToggleState(opened(model.keyboardProperty), juce::sendNotificationSync);
}

// The plug-in state and the editor broadcaster belong to the processor, not to this component, so
// a registration left behind would call a destroyed object. The toggles are null after this body,
// so nothing that runs later may ask isStripOpen or lay out the content.
MainContentComponent::~MainContentComponent()
{
    welcomeScreen.reset();
    state().removeChangeListener(this);
    processor.getEditorBroadcaster().removeChangeListener(this);
    sectionTabBar.removeChangeListener(this);
    padsToggle.reset();
    keyboardToggle.reset();
    audioCaptureButton.reset();
    modelLogo.reset();
}

// A flag that was never stored counts as closed.
bool MainContentComponent::opened(const juce::Identifier& id) const { return state().getBoolProperty(id, false); }

// Chooses between the live toggle and the stored flag by the same rule as layOutStrip, so that the
// answer and the kit synth arrangement agree. In the first case a flag written by another party
// has no effect here.
bool MainContentComponent::isStripOpen() const
{
    if (model.sizeFollowsKeyboardToggle)
        return keyboardToggle->getToggleState();
    return opened(model.keyboardProperty) || (padsToggle != nullptr && opened(view_settings::OpenedPads));
}

// Rebuilds the buttons from scratch. The selected index is read before the clearing and put back
// afterwards, and the captions must keep the order in which the constructor added the pages.
void MainContentComponent::createSectionTabs()
{
    const int current = sectionTabBar.currentIndex;
    sectionTabBar.tabButtons.clear();
    for (const juce::String& caption : {juce::String("Kit Editor"), model.secondPageName})
    {
        // The bar listens to each button and shows it.
        sectionTabBar.addTabButton(editor_components::makeSectionTabButton(juce::translate(caption)).release());
        sectionTabBar.resized();
    }
    sectionTabBar.setCurrentTabIndex(current);
    sectionTabBar.setVisible(true);
    sectionTabBar.resized();
}

void MainContentComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF1E1E1Eu));
    g.setColour(juce::Colour(0xFF2B2B2Bu));
    g.fillRect(0, 0, getWidth(), std::min(getHeight(), kHeaderHeight));
    if (model.headerSeparatorX >= 0)
    {
        g.setColour(juce::Colour(0xFF646464u));
        g.fillRect(model.headerSeparatorX, 6, 1, 22);
    }
}

// A model's own layout replaces the shell's entirely, so it also has to place the welcome screen
// and, if the model has one, the drawn logo.
void MainContentComponent::resized()
{
    if (model.layout)
        model.layout(*this);
    else
        layOutShell();
}

// Each take shortens header, so the order of the statements decides where an item lands and which
// ones lose their width first when the window is narrow.
void MainContentComponent::layOutShell()
{
    auto area = getLocalBounds();
    auto header = area.removeFromTop(std::min(area.getHeight(), kHeaderHeight));
    const int hh = header.getHeight();
    logo.setBounds(takeLeft(header, 180));
    takeLeft(header, 8);
    const auto s = takeLeft(header, 300);
    // The slot starts at 180 + 8 = 188, so the selector begins at 188 + 1 + 64 = 253 and ends at
    // 487. The 64 pixels ahead of it hold the scale selector, which is set below at 188 with a
    // width of 60; change these numbers together.
    deviceSelector.setBounds(s.getX() + (s.getWidth() - 298) / 2 + 64, (hh - 16) / 2, 234, 16);
    const auto t = takeLeft(header, 60);
    totalRecallButton.setBounds(isStandalone() ? juce::Rectangle<int>() : t.withSizeKeepingCentre(60, 16));
    sectionTabBar.setBounds(takeRight(header, 188));
    // The 80 pixels are cut whether or not there is a pads toggle, so the sidechain button stays
    // at the same place for every strip.
    auto toggles = takeRight(header, 80);
    toggles.removeFromRight(std::min(2, toggles.getWidth()));
    keyboardToggle->setBounds(takeRight(toggles, 38));
    if (padsToggle != nullptr)
        padsToggle->setBounds(takeRight(toggles, 38));
    const auto u = takeRight(header, 40);
    sidechainButton.setBounds(u.getX() + 2, 2, 32, hh - 4);
    if (audioCaptureButton != nullptr)
    {
        const auto v = takeRight(header, 36);
        audioCaptureButton->setBounds(v.getX() + 12, 2, 32, hh - 2);
    }
    const auto w = takeRight(header, 160);
    syncSettings.setBounds(w.getX() + 8, 0, 160, hh);
    // This must come after the last take, since only then is header the free space in the middle.
    // Limiting the inset to half the height keeps a squeezed header from giving a negative one.
    if (modelLogo != nullptr)
    {
        // In the middle of what the header items leave free.
        const auto slot = header.reduced(0, std::min(hh / 2, 6));
        modelLogo->setTransformToFit(slot.toFloat(), juce::RectanglePlacement::centred);
    }

    footer.setBounds(area.removeFromBottom(std::min(area.getHeight(), kFooterHeight)));
    scaleSelector.setBounds(188, 8, 60, 16);
    // The pages' height comes from the model's base height and not from the current one, so
    // opening the strip does not stretch them. With the default sizes, a content height of 612
    // leaves nothing below the pages, and 672 leaves 60 pixels for the strip.
    const int pagesHeight = std::max(0, model.baseHeight - kHeaderHeight - kFooterHeight);
    const auto pagesSlot = area.removeFromTop(std::min(area.getHeight(), pagesHeight));
    sectionPages.setBounds(-1, hh + 4, getWidth() - 7, pagesSlot.getHeight() - 4);

    const auto strip = area.removeFromBottom(std::min(area.getHeight(), kStripHeight)).withX(0).withWidth(kPageWidth);
    // If both flags are set the keyboard wins, as it does in layOutStrip.
    if (padsToggle != nullptr)
    {
        const bool showKeyboard = opened(model.keyboardProperty);
        const bool showPads = ! showKeyboard && opened(view_settings::OpenedPads);
        keyboard.setBounds(showKeyboard ? strip : juce::Rectangle<int>());
        pads.setBounds(showPads ? strip : juce::Rectangle<int>());
        keyboard.setVisible(showKeyboard);
        pads.setVisible(showPads);
    }
    else if (model.strip == EditorModel::Strip::keyboardOnly)
    {
        const bool show = opened(model.keyboardProperty);
        keyboard.setBounds(show ? strip : juce::Rectangle<int>());
        keyboard.setVisible(show);
    }
    else
    {
        const bool show = opened(model.keyboardProperty);
        // Takes the horizontal place from the given rectangle and the vertical one from the strip,
        // with the height cut to what the strip has. A closed strip yields an empty rectangle.
        const auto place = [&](juce::Rectangle<int> r) {
            return show ? r.withY(strip.getY()).withHeight(std::min(r.getHeight(), strip.getHeight()))
                        : juce::Rectangle<int>();
        };
        keyboard.setBounds(place(kBesideKeyboard));
        // Needs the keyboard's new bounds, because it divides their width.
        fitKeysToWidth();
        pads.setBounds(place(kBesidePads));
        keyboard.setVisible(show);
        pads.setVisible(show);
    }

    if (welcomeScreen != nullptr)
        welcomeScreen->setBounds(getLocalBounds());
}

// Makes the white keys of the model's range fill the keyboard exactly; black keys lie over them
// and add no width. The range 0 to 127 has 75 white keys, so a keyboard 600 pixels wide gets keys
// of 8. With the strip closed the width is 0 and the last key width stays.
void MainContentComponent::fitKeysToWidth()
{
    int whiteKeys = 0;
    for (int note = model.lowestKey; note <= model.highestKey; ++note)
        if (! juce::MidiMessage::isMidiNoteBlack(note))
            ++whiteKeys;
    if (whiteKeys > 0 && keyboard.getWidth() > 0)
        keyboard.setKeyWidth(static_cast<float>(keyboard.getWidth()) / static_cast<float>(whiteKeys));
}

// Tells its three sources apart by address: the tab bar, the processor's editor broadcaster and
// the plug-in state.
void MainContentComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &sectionTabBar)
    {
        sectionPages.setCurrentTabIndex(sectionTabBar.currentIndex);
        return;
    }
    if (source == &processor.getEditorBroadcaster())
    {
        // Tracks count from 0 and MIDI channels from 1. A track outside the processor's tracks, or
        // beyond the 16 channels MIDI has, leaves the keyboard as it was.
        const int track = processor.keyboardTrack.load();
        if (track < 0 || track >= std::min(processor.getTrackCount(), 16))
            return;
        const int channel = track + 1;
        if (keyboard.getMidiChannel() != channel)
        {
            // Must precede the change of channel: a key still held would otherwise send its
            // note-off on the new channel and leave the note sounding on the old one.
            processor.getKeyboardState().allNotesOff(keyboard.getMidiChannel());
            keyboard.setMidiChannel(channel);
        }
        // Bit 0 stands for channel 1, so track 2 gives channel 3 and the mask 4. It is set even
        // when the channel is unchanged, because a new keyboard shows the notes of all channels.
        keyboard.setMidiChannelsToDisplay(1 << track);
        keyboard.repaint();
        return;
    }
    if (source == processor.getPluginState().get())
        pluginStateChanged();
}

// Reacts only to the message that names the scale. A stored value that is not among the choices
// leaves the selector as it is, and selecting silently keeps comboBoxChanged from writing the
// value back.
void MainContentComponent::pluginStateChanged()
{
    if (state().getCurrentMessage() != view_settings::UIScale)
        return;
    const int stored = state().getIntProperty(view_settings::UIScale, kDefaultScale);
    if (std::find(kScaleChoices.begin(), kScaleChoices.end(), stored) != kScaleChoices.end())
        scaleSelector.setSelectedId(stored, juce::dontSendNotification);
}

// Keeps at most one toggle on. The other one is turned off without a notification, since its own
// call of this method would turn off the toggle just clicked. Clicking the toggle that is on
// leaves both off and closes the strip. The flags are written before the change message, so that a
// listener asking isStripOpen gets the new answer.
void MainContentComponent::buttonClicked(juce::Button* button)
{
    if (button == keyboardToggle.get())
    {
        if (padsToggle != nullptr)
            padsToggle->setToggleState(false, juce::dontSendNotification);
        state().setBoolProperty(model.keyboardProperty, keyboardToggle->getToggleState());
        if (padsToggle != nullptr)
            state().setBoolProperty(view_settings::OpenedPads, false);
        sendChangeMessage({});
    }
    else if (padsToggle != nullptr && button == padsToggle.get())
    {
        keyboardToggle->setToggleState(false, juce::dontSendNotification);
        state().setBoolProperty(view_settings::OpenedPads, padsToggle->getToggleState());
        state().setBoolProperty(model.keyboardProperty, false);
        sendChangeMessage({});
    }
}

void MainContentComponent::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &patternSelector)
    {
        const int id = patternSelector.getSelectedId();
        // Ids 1 to 128 become notes 0 to 127, so B01 with id 17 queues 16. The check also drops id
        // 0, which means that nothing is selected.
        if (id >= 1 && id <= kPatternBanks * kPatternsPerBank)
            processor.getAsyncWorker().queueNoteEvent(static_cast<uint8_t>(id - 1));
        return;
    }
    // The scale selector is the only other box this object listens to. The write comes back
    // through pluginStateChanged, which selects the same id silently, and the round ends there.
    state().setIntProperty(view_settings::UIScale, scaleSelector.getSelectedId());
}
} // namespace linqora::editor_window
