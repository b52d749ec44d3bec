/*
 * Assembles a window's pages, header controls and footer, and lays them out for whatever size the
 * window has. The constructor builds the two pages first, then connects the tab bar and the scale
 * box, and selects the scale last. A tab change arrives in changeListenerCallback, which shows the
 * page of the same index, so pages and tabs must be added in the same order. A scale choice
 * arrives in comboBoxChanged, which stores it in the plug-in state.
 */
#include "models/solvenar/editor/shared/MainContentComponent.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/components/header/SmallControls.h"
#include "editor/components/window/EditorModel.h"
#include "editor/components/window/WindowShell.h"
#include "models/solvenar/editor/shared/SettingsComponent.h"
#include "standalone/StandaloneFilterWindow.h"

#include <algorithm>

namespace linqora::solvenar
{
namespace
{
constexpr int kSelectorColourId = 0x2002030;
constexpr juce::uint32 kHeaderGrey = 0xff2b2b2b;
constexpr juce::uint32 kBackground = 0xff1e1e1e;
constexpr int kCaptureColourIds[] = {0x20206202, 0x20206203};
} // namespace

editor_components::ChannelInfo::ChannelSet MainContentComponent::makeCaptureChannels()
{
    editor_components::ChannelInfo::ChannelSet set;
    set.addGroup("Main", {editor_components::stereoEntry("Fx Return", "Fx"),
                          editor_components::stereoEntry("Main", "Main")});
    return set;
}

bool MainContentComponent::isStandalone() const
{
    return processor.getWrapper() == juce::AudioProcessor::wrapperType_Standalone;
}

// The initialisers depend on the order in which the members are declared: editorFace is moved into
// face first, so all later ones read face, and deviceList must exist before deviceSelector takes a
// reference to it.
MainContentComponent::MainContentComponent(SolvenarProcessorBase& owner, SolvenarEditorFace editorFace)
    : processor(owner), face(std::move(editorFace)), accent(face.accentColour),
      deviceList(editor_window::deviceListFor(owner, face.productTypes)),
      deviceSelector(*owner.getPluginState(), *deviceList),
      logo(accent, face.modelName, face.makeLogoMark ? face.makeLogoMark() : juce::Path()),
      footer(owner.getNotificationManager()), windowColour(static_cast<int>(face.accentColour))
{
    auto& preferences = *processor.getPreferences();
    auto& state = *processor.getPluginState();

    // The standalone window around us takes the accent colour.
    if (isStandalone())
        if (auto* window = dynamic_cast<vostrel::StandaloneFilterWindow*>(juce::TopLevelWindow::getTopLevelWindow(0)))
        {
            window->setBackgroundColour(accent);
            window->setOpaque(accent.isOpaque());
            window->repaint();
            window->getOptionsButton().setColour(juce::TextButton::buttonColourId, accent);
        }

    // A face without a preset page gets an empty component, so that index 0 still belongs to the
    // preset tab and the settings stay at index 1.
    std::unique_ptr<juce::Component> presets =
        face.makePresetPage ? face.makePresetPage(processor, face) : std::make_unique<juce::Component>();
    presets->setName("PresetEditor");
    // Kept as a plain pointer because the unique_ptr gives the page up when it is added below.
    presetPage = presets.get();
    auto settings = std::make_unique<SettingsComponent>(processor, face);
    settings->setName("Settings");
    settingsPage = settings.get();
    pages.addPage(presets.release());
    pages.addPage(settings.release());
    pages.setBounds(0, 0, kPageWidth, kPageHeight);
    pages.setCurrentTabIndex(0);

    // The capture button exists only in the standalone program and only with this kind of recorder
    // collection; everywhere else it stays null, and resized has to check for that.
    if (isStandalone())
        if (auto* recorders = dynamic_cast<editor_capture::AudioRecorderCollection*>(&processor.getAudioRecorders()))
        {
            captureButton = std::make_unique<editor_components::AudioCaptureControlPanelButton>(
                processor, windowColour, *recorders, face.modelName, preferences,
                editor_components::toCaptureChannelSet(makeCaptureChannels()));
            addAndMakeVisible(*captureButton);
            for (const int id : kCaptureColourIds)
                captureButton->setColour(id, juce::Colour(kHeaderGrey));
        }

    state.addChangeListener(this);
    addAndMakeVisible(tabBar);
    tabBar.addChangeListener(this);
    addAndMakeVisible(logo);
    logo.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(pages);

    for (const char* caption : {"Preset Editor", "Settings"})
        tabBar.addTabButton(editor_components::makeSectionTabButton(caption).release());
    resized();
    tabBar.setCurrentTabIndex(0);

    addAndMakeVisible(footer);
    addAndMakeVisible(scaleBox);
    // The percentage doubles as the item's id, so the selected id can be stored as the scale
    // without a lookup.
    for (const int percent : editor_window::WindowShell::kScaleChoices)
        scaleBox.addItem(juce::String(percent) + "%", percent);
    // A stored scale beyond the list's ends is pulled to the nearest end. This relies on the
    // choices running from smallest to largest.
    const int stored = std::clamp(
        state.getIntProperty(editor_window::view_settings::UIScale, editor_window::WindowShell::kDefaultScale),
        editor_window::WindowShell::kScaleChoices.front(), editor_window::WindowShell::kScaleChoices.back());
    scaleBox.addListener(this);
    addAndMakeVisible(deviceSelector);
    deviceSelector.setColour(kSelectorColourId, juce::Colour(kHeaderGrey));

    // May be null. It is added after the other children so that it lies on top of them.
    if ((welcomeScreen = editor_window::makeWelcomeScreen(processor, preferences)) != nullptr)
        addAndMakeVisible(*welcomeScreen);

    // Sent with a notification so that comboBoxChanged writes the scale actually offered back to
    // the state, which may have held another number.
    scaleBox.setSelectedId(editor_window::WindowShell::offeredScale(stored), juce::sendNotification);
    // Needed a second time, as the welcome screen did not exist at the first layout.
    resized();
}

MainContentComponent::~MainContentComponent()
{
    welcomeScreen.reset();
    // The state belongs to the processor, not to this component, so it must not keep a pointer to
    // a listener that is gone.
    processor.getPluginState()->removeChangeListener(this);
    tabBar.removeChangeListener(this);
    scaleBox.removeListener(this);
    captureButton.reset();
}

void MainContentComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
    g.setColour(juce::Colour(kHeaderGrey));
    g.fillRect(0, 0, getWidth(), std::min(getHeight(), kHeaderHeight));
}

void MainContentComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The footer takes its height first, the header gets what is left, and the pages get the
    // remainder, so a very low window never yields negative heights.
    const int f = std::min(h, kFooterHeight);
    footer.setBounds(0, h - f, w, f);
    const int above = h - f;
    scaleBox.setBounds(kScaleBoxBounds);
    const int t = std::min(above, kHeaderHeight);
    const int g = std::min(w, kLogoWidth);
    logo.setBounds(0, 0, g, t);
    pages.setBounds(-1, t, std::max(w - 6, 0), std::max(above - t, 0));
    // At a width of 1200 the logo takes 230 and the tabs 170, which puts the tab bar at x 1030 and
    // leaves 800 between them for the selector and the capture button.
    const int k = std::min(w - g, kTabBarWidth);
    tabBar.setBounds(w - k, (t - kTabBarHeight) / 2, std::max(k, 0), kTabBarHeight);
    const int r = w - g - k;
    const int s = std::min(r, kSelectorGap);
    const int rest = r - s;
    const int u = std::min(rest, kSelectorSpace);
    // The selector keeps its size and slides left when space runs short. At width 1200 it starts
    // at 230 + 12 + 56 = 298; at width 600 only 188 of its 400 pixels are left, which moves it by
    // -106 to 192.
    deviceSelector.setBounds(g + s + kSelectorOffset + (u - kSelectorSpace) / 2, (t - kSelectorHeight) / 2,
                             kSelectorWidth, kSelectorHeight);
    if (captureButton != nullptr)
        captureButton->setBounds(g + s + u, 1, std::max(std::min(rest - u, kCaptureWidth), 0), t);
    if (welcomeScreen != nullptr)
        welcomeScreen->setBounds(getLocalBounds());
}

void MainContentComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // The plug-in state reports here as well, so the source is checked before the page is
    // switched.
    if (source == &tabBar)
        pages.setCurrentTabIndex(tabBar.currentIndex);
}

void MainContentComponent::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &scaleBox)
        processor.getPluginState()->setIntProperty(editor_window::view_settings::UIScale, scaleBox.getSelectedId());
}
} // namespace linqora::solvenar
