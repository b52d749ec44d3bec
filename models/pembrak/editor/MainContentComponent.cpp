#include "models/pembrak/editor/MainContentComponent.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/components/header/SmallControls.h"
#include "editor/widgets/IconFonts.h"
#include "models/pembrak/editor/WembelKitSoundEditor.h"
#include "models/pembrak/editor/common/CaptureChannels.h"
#include "models/pembrak/editor/common/ChannelInfo.h"
#include "standalone/StandaloneFilterWindow.h"

#include <algorithm>
#include <array>

namespace linqora::pembrak
{
namespace
{
constexpr std::array<int, 5> kScaleChoices{80, 100, 120, 140, 200};
constexpr int kPatternBanks = 8;
constexpr int kPatternsPerBank = 16;

std::shared_ptr<editor_core::LinqoraDeviceList> deviceListOf(WembelAudioProcessor& processor)
{
    if (auto list = processor.getDeviceLink().getDeviceList())
        return list;
    return std::make_shared<editor_core::LinqoraDeviceList>(getCompatibleProductTypes(),
                                                            static_cast<uint16_t>(
                                                                editor_core::CommonAudioProcessor::kProtocolVersion));
}

void colourHeaderButton(juce::Button& button)
{
    button.setColour(widgets::fontButtonBackgroundColourId, juce::Colour(0x57F0F0F0u));
    button.setColour(widgets::fontButtonBackgroundOnColourId, juce::Colour(0xFFF0F0F0u));
    button.setColour(widgets::fontButtonGlyphColourId, juce::Colour(0xFF2B2B2Bu));
    button.setColour(widgets::fontButtonGlyphOnColourId, juce::Colour(0xFF2B2B2Bu));
}

// Cuts min(n, what is left) off one side of `area`.
juce::Rectangle<int> takeLeft(juce::Rectangle<int>& area, int n) { return area.removeFromLeft(std::min(n, area.getWidth())); }
juce::Rectangle<int> takeRight(juce::Rectangle<int>& area, int n)
{
    return area.removeFromRight(std::min(n, area.getWidth()));
}
} // namespace

int MainContentComponent::offeredScale(int storedPercent)
{
    const int clamped = std::clamp(storedPercent, kScaleChoices.front(), kScaleChoices.back());
    return std::find(kScaleChoices.begin(), kScaleChoices.end(), clamped) != kScaleChoices.end() ? clamped
                                                                                                  : kDefaultScale;
}

bool MainContentComponent::isStandalone() const
{
    return processor.getWrapper() == juce::AudioProcessor::wrapperType_Standalone;
}

MainContentComponent::MainContentComponent(WembelAudioProcessor& owner, KitEditorPages::Factory pages)
    : processor(owner), logo(modelHue, "Pembrak"), totalRecallButton("Total Recall", owner),
      sidechainButton(juce::WeakReference<editor_core::SynthAudioProcessor>(&owner)),
      syncSettings(owner.getPluginState(), owner.getWrapper()), deviceList(deviceListOf(owner)),
      deviceSelector(*owner.getPluginState(), *deviceList), footer(owner.getNotificationManager()),
      pads(owner.getKeyboardState(), owner),
      keyboard(owner.getKeyboardState(), juce::MidiKeyboardComponent::horizontalKeyboard)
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

    auto kit = std::make_unique<WembelKitSoundEditor>(processor, std::move(pages));
    kit->setComponentID("KitSoundEditor");
    kitEditor = kit.get();
    auto browser = std::make_unique<editor_components::SoundBrowser>(processor);
    soundBrowser = browser.get();
    for (juce::Component* page : {static_cast<juce::Component*>(kit.get()), static_cast<juce::Component*>(browser.get())})
    {
        page->setVisible(true);
        page->setSize(kPageWidth, kPageHeight);
        page->setBounds(0, 0, kPageWidth, kPageHeight);
    }
    kit->referToValue(preferences.getSliderMouseWheelValue());
    browser->referToValue(preferences.getSliderMouseWheelValue());
    sectionPages.addPage(kit.release());
    sectionPages.addPage(browser.release());
    sectionPages.setBounds(0, 0, kPageWidth, kPageHeight);
    sectionPages.setCurrentTabIndex(0);

    addAndMakeVisible(sectionTabBar);
    sectionTabBar.addChangeListener(this);
    addAndMakeVisible(sectionPages);
    createSectionTabs();
    sectionTabBar.setCurrentTabIndex(0);

    addAndMakeVisible(sidechainButton);
    colourHeaderButton(sidechainButton);
    sidechainButton.glyphInset = 4;
    addAndMakeVisible(syncSettings);
    addAndMakeVisible(totalRecallButton);

    // The standalone processor's recorders write files; a collection that
    // records nothing gets no button.
    auto* recorders = dynamic_cast<editor_capture::AudioRecorderCollection*>(&processor.getAudioRecorders());
    if (isStandalone() && recorders != nullptr)
    {
        const auto channels = buildChannelInfo();
        audioCaptureButton = std::make_unique<editor_components::AudioCaptureControlPanelButton>(
            processor, windowColour, *recorders, "Pembrak", preferences, toCaptureChannelSet(channels.channelSet));
        addAndMakeVisible(*audioCaptureButton);
        audioCaptureButton->glyphInset = 0;
        audioCaptureButton->glyphBottomInset = 0;
        audioCaptureButton->setColour(widgets::fontButtonGlyphColourId, juce::Colour(0xFF2B2B2Bu));
        audioCaptureButton->setColour(widgets::fontButtonGlyphOnColourId, juce::Colour(0xFF2B2B2Bu));
    }

    addAndMakeVisible(footer);

    keyboardToggle = std::make_unique<widgets::FontButton>("r", &widgets::getVostrelIconFont);
    padsToggle = std::make_unique<widgets::FontButton>("C", &widgets::getVostrelIconFont);
    for (auto* toggle : {keyboardToggle.get(), padsToggle.get()})
    {
        addAndMakeVisible(*toggle);
        toggle->setClickingTogglesState(true);
        toggle->addListener(this);
        colourHeaderButton(*toggle);
    }
    keyboardToggle->setTooltip(juce::translate("Show/hide keyboard"));
    padsToggle->setTooltip(juce::translate("Show/hide pads"));

    addAndMakeVisible(keyboard);
    keyboard.setVisible(opened(view_settings::OpenedKeyboard));
    keyboard.setWantsKeyboardFocus(false);
    keyboard.setAvailableRange(0, 127);
    keyboard.setLowestVisibleKey(0);
    addAndMakeVisible(pads);
    pads.setVisible(opened(view_settings::OpenedPads));

    addAndMakeVisible(patternSelector);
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

    addAndMakeVisible(logo);
    sectionTabBar.toFront(false);
    sectionPages.toFront(false);
    logo.toFront(false);
    logo.setInterceptsMouseClicks(false, false);

    if (isStandalone())
        preferences.setIsShowingWelcomeScreen(false);
    else if (preferences.getShowWelcomeScreen())
    {
        welcomeScreen = std::make_unique<widgets::LinqoraWelcomeScreen>(preferences);
        addAndMakeVisible(*welcomeScreen);
    }
    else
        preferences.setIsShowingWelcomeScreen(false);

    scaleSelector.setSelectedId(scale, juce::sendNotificationAsync);
    setOpaque(true);

    padsToggle->setToggleState(opened(view_settings::OpenedPads), juce::sendNotificationSync);
    keyboardToggle->setToggleState(opened(view_settings::OpenedKeyboard), juce::sendNotificationSync);
}

MainContentComponent::~MainContentComponent()
{
    welcomeScreen.reset();
    state().removeChangeListener(this);
    processor.getEditorBroadcaster().removeChangeListener(this);
    sectionTabBar.removeChangeListener(this);
    padsToggle.reset();
    keyboardToggle.reset();
    audioCaptureButton.reset();
}

bool MainContentComponent::opened(const juce::Identifier& id) const { return state().getBoolProperty(id, false); }

void MainContentComponent::createSectionTabs()
{
    const int current = sectionTabBar.currentIndex;
    sectionTabBar.tabButtons.clear();
    for (const char* caption : {"Kit Editor", "Sound Browser"})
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
    g.setColour(juce::Colour(0xFF646464u));
    g.fillRect(936, 6, 1, 22);
}

void MainContentComponent::resized()
{
    auto area = getLocalBounds();
    auto header = area.removeFromTop(std::min(area.getHeight(), kHeaderHeight));
    const int hh = header.getHeight();
    logo.setBounds(takeLeft(header, 180));
    takeLeft(header, 8);
    const auto s = takeLeft(header, 300);
    deviceSelector.setBounds(s.getX() + (s.getWidth() - 298) / 2 + 64, (hh - 16) / 2, 234, 16);
    const auto t = takeLeft(header, 60);
    totalRecallButton.setBounds(isStandalone() ? juce::Rectangle<int>() : t.withSizeKeepingCentre(60, 16));
    sectionTabBar.setBounds(takeRight(header, 188));
    auto toggles = takeRight(header, 80);
    toggles.removeFromRight(std::min(2, toggles.getWidth()));
    keyboardToggle->setBounds(takeRight(toggles, 38));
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

    footer.setBounds(area.removeFromBottom(std::min(area.getHeight(), kFooterHeight)));
    scaleSelector.setBounds(188, 8, 60, 16);
    const auto pagesSlot = area.removeFromTop(std::min(area.getHeight(), kPagesHeight));
    sectionPages.setBounds(-1, hh + 4, getWidth() - 7, pagesSlot.getHeight() - 4);

    const bool showKeyboard = opened(view_settings::OpenedKeyboard);
    const bool showPads = ! showKeyboard && opened(view_settings::OpenedPads);
    const auto strip = area.removeFromBottom(std::min(area.getHeight(), kStripHeight)).withX(0).withWidth(kPageWidth);
    keyboard.setBounds(showKeyboard ? strip : juce::Rectangle<int>());
    pads.setBounds(showPads ? strip : juce::Rectangle<int>());
    keyboard.setVisible(showKeyboard);
    pads.setVisible(showPads);

    if (welcomeScreen != nullptr)
        welcomeScreen->setBounds(getLocalBounds());
}

void MainContentComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &sectionTabBar)
    {
        sectionPages.setCurrentTabIndex(sectionTabBar.currentIndex);
        return;
    }
    if (source == &processor.getEditorBroadcaster())
    {
        const int track = processor.keyboardTrack.load();
        if (track < 0 || track >= WembelAudioProcessor::kTracks)
            return;
        const int channel = std::clamp(track + 1, 1, 16);
        if (keyboard.getMidiChannel() != channel)
        {
            processor.getKeyboardState().allNotesOff(keyboard.getMidiChannel());
            keyboard.setMidiChannel(channel);
        }
        keyboard.setMidiChannelsToDisplay(1 << track);
        keyboard.repaint();
        return;
    }
    if (source == processor.getPluginState().get())
        pluginStateChanged();
}

void MainContentComponent::pluginStateChanged()
{
    if (state().getCurrentMessage() != view_settings::UIScale)
        return;
    const int stored = state().getIntProperty(view_settings::UIScale, kDefaultScale);
    if (std::find(kScaleChoices.begin(), kScaleChoices.end(), stored) != kScaleChoices.end())
        scaleSelector.setSelectedId(stored, juce::dontSendNotification);
}

void MainContentComponent::buttonClicked(juce::Button* button)
{
    if (button == keyboardToggle.get())
    {
        padsToggle->setToggleState(false, juce::dontSendNotification);
        state().setBoolProperty(view_settings::OpenedKeyboard, keyboardToggle->getToggleState());
        state().setBoolProperty(view_settings::OpenedPads, false);
        sendChangeMessage({});
    }
    else if (button == padsToggle.get())
    {
        keyboardToggle->setToggleState(false, juce::dontSendNotification);
        state().setBoolProperty(view_settings::OpenedPads, padsToggle->getToggleState());
        state().setBoolProperty(view_settings::OpenedKeyboard, false);
        sendChangeMessage({});
    }
}

void MainContentComponent::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &patternSelector)
    {
        const int id = patternSelector.getSelectedId();
        if (id >= 1 && id <= kPatternBanks * kPatternsPerBank)
            processor.getAsyncWorker().queueNoteEvent(static_cast<uint8_t>(id - 1));
        return;
    }
    state().setIntProperty(view_settings::UIScale, scaleSelector.getSelectedId());
}
} // namespace linqora::pembrak
