/*
 * Runs an editor window around content that a derived class owns and hands over. openContent
 * stores the pointers, registers the listeners and starts the processor's services and the
 * window's timer; closeContent undoes this while the content still exists. Scale changes in the
 * plug-in state and messages from the content's broadcaster both reach changeListenerCallback and
 * lead to updateSize, which sets the content's transform and then the window's bounds, so that
 * resized can place the content. A null content pointer means nothing is open, and sizing and
 * layout then do nothing.
 */
#include "editor/components/window/WindowShell.h"

#include "editor/components/capturepanel/ComponentSnapshot.h"
#include "editor/components/window/EditorModel.h"
#include "editor/components/window/MissingOpenGlContext.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/SamplePublisher.h"
#include "editor/widgets/ModalPopup.h"
#include "foundation/GlobalPreferencesIfc.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <cmath>

namespace linqora::editor_window
{
namespace
{
constexpr int kBackgroundColourId = 0x2000100;
} // namespace

std::shared_ptr<editor_core::LinqoraDeviceList> deviceListFor(editor_core::CommonAudioProcessor& processor,
                                                              const std::set<int>& productTypes)
{
    if (auto list = processor.getDeviceLink().getDeviceList())
        return list;
    // The new list is not handed to the link, so each call made while the link has none returns a
    // separate list.
    return std::make_shared<editor_core::LinqoraDeviceList>(
        productTypes, static_cast<uint16_t>(editor_core::CommonAudioProcessor::kProtocolVersion));
}

std::unique_ptr<widgets::LinqoraWelcomeScreen> makeWelcomeScreen(const editor_core::CommonAudioProcessor& processor,
                                                                 foundation::GlobalPreferencesIfc& preferences)
{
    if (processor.getWrapper() != juce::AudioProcessor::wrapperType_Standalone && preferences.getShowWelcomeScreen())
        return std::make_unique<widgets::LinqoraWelcomeScreen>(preferences);
    preferences.setIsShowingWelcomeScreen(false);
    return nullptr;
}

int WindowShell::offeredScale(int storedPercent)
{
    // Relies on the choices being in ascending order: 250 becomes 200 and 50 becomes 80, while 130
    // is in range but not listed and becomes 100.
    const int clamped = std::clamp(storedPercent, kScaleChoices.front(), kScaleChoices.back());
    return std::find(kScaleChoices.begin(), kScaleChoices.end(), clamped) != kScaleChoices.end() ? clamped
                                                                                                  : kDefaultScale;
}

WindowShell::WindowShell(editor_core::CommonAudioProcessor& owner, WindowSettings windowSettings)
    : juce::AudioProcessorEditor(owner), shellProcessor(owner), settings(std::move(windowSettings))
{
    lookAndFeel = std::make_unique<widgets::LookAndFeelVostrel>();
    previousDefault = &juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel.get());
    setLookAndFeel(lookAndFeel.get());
    if (settings.reloadPreferences)
        shellProcessor.getPreferences()->reloadIfFileChanged();
}

WindowShell::~WindowShell()
{
    closeContent();
    // Editors may close in any order. If A opens, then B, and A closes first, B's look stays the
    // default; when B closes, its weak reference to A's look is null and JUCE falls back to its
    // own.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel(previousDefault.get());
    // The component must let go of the look-and-feel before it is destroyed.
    setLookAndFeel(nullptr);
    lookAndFeel.reset();
}

void WindowShell::openContent(juce::Component& shown, foundation::SafeChangeBroadcaster& broadcaster)
{
    content = &shown;
    contentBroadcaster = &broadcaster;
    addAndMakeVisible(shown);

    shellProcessor.getMachineDataUpdateTimer().start(editor_core::MachineDataUpdateTimer::kEditorPeriodMs);
    broadcaster.addChangeListener(this);
    shellProcessor.getPluginState()->addChangeListener(this);
    shellProcessor.getSamplePublisher().start();

    if (! settings.useOpenGL)
        foundation::getGlobalLogger()->info("The display brings its own OpenGL context.");
    else if (shellProcessor.getPreferences()->getDisableOpenGL())
        foundation::getGlobalLogger()->info("OpenGL is disabled.");
    else
        openGLContext.attachTo(*this);

    setResizable(false, false);
    // This calls the derived baseHeight, so whatever that reads must be set before openContent is
    // called.
    updateSize();
    startTimer(kTimerMs);
}

void WindowShell::closeContent()
{
    // Lets the base destructor call this again after a derived destructor already has.
    if (content == nullptr)
        return;
    stopTimer();
    openGLContext.detach();
    contentBroadcaster->removeChangeListener(this);
    shellProcessor.getPluginState()->removeChangeListener(this);
    shellProcessor.getMachineDataUpdateTimer().stop();
    shellProcessor.getSamplePublisher().stop();
    removeChildComponent(content);
    content = nullptr;
    contentBroadcaster = nullptr;
}

juce::LookAndFeel& WindowShell::getVostrelLookAndFeel() const { return *lookAndFeel; }

void WindowShell::updateSize()
{
    if (content == nullptr)
        return;
    const int percent = shellProcessor.getPluginState()->getIntProperty(view_settings::UIScale, kDefaultScale);
    const float factor = static_cast<float>(percent) / 100.0f;
    const auto scaled = juce::Rectangle<int>(0, 0, settings.baseWidth, baseHeight())
                            .transformedBy(juce::AffineTransform::scale(factor));
    double ratio = static_cast<double>(scaled.getWidth()) / static_cast<double>(scaled.getHeight());
    // A zero height gives a ratio that is not finite; 0 tells the constrainer to keep no fixed
    // ratio. A 320 by 120 base at 200 percent gives 640 by 240 and a ratio of about 2.67.
    if (! std::isfinite(ratio) || ratio < 0.0)
        ratio = 0.0;
    if (auto* constrainer = getConstrainer())
        constrainer->setFixedAspectRatio(ratio);

    // False while the context still waits for the window to show, so the call from openContent
    // leaves that pending attachment alone.
    const bool wasAttached = openGLContext.isAttached();
    if (wasAttached)
        openGLContext.detach();
    content->setTransform(juce::AffineTransform::scale(factor));
    setBounds(getX(), getY(), scaled.getWidth(), scaled.getHeight());
    if (wasAttached)
        openGLContext.attachTo(*this);
}

void WindowShell::paint(juce::Graphics& g) { g.fillAll(findColour(kBackgroundColourId)); }

void WindowShell::resized()
{
    // Unscaled coordinates, as the transform does the scaling. With the default widths the content
    // spans -1 to 1208, and the window's edges clip what lies outside 0 to 1200.
    if (content != nullptr)
        content->setBounds(-1, 0, settings.contentWidth, baseHeight());
}

bool WindowShell::keyPressed(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (settings.consumeAltTab && key.getKeyCode() == juce::KeyPress::tabKey && mods.isAltDown())
        return true;
    // Ctrl is also the command key here; Alt or the Windows key spoil it.
    const bool ctrlShiftOnly = mods.isCtrlDown() && mods.isShiftDown() && ! mods.isAltDown();
    if (key.getKeyCode() != juce::KeyPress::endKey || ! ctrlShiftOnly)
        return false;
    editor_components::saveComponentSnapshot(*this, settings.snapshotName, kSnapshotWidth);
    return true;
}

void WindowShell::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    auto& state = *shellProcessor.getPluginState();
    if (source == &state)
    {
        if (state.getCurrentMessage() == view_settings::UIScale)
            updateSize();
        return;
    }
    if (content != nullptr && source == contentBroadcaster)
    {
        updateSize();
        // Called directly because setting unchanged bounds triggers no layout, and the content may
        // need one even at the same size.
        content->resized();
    }
}

void WindowShell::drawWithoutMissingContext()
{
    // Dropping the context clears its target, so later ticks get false here and the warning is
    // logged once per attachment.
    if (editor_window::dropContextThatCannotBeMade(openGLContext, *this))
        foundation::getGlobalLogger()->warn("The display gives no OpenGL context: the window draws without it.");
}

void WindowShell::timerCallback()
{
    // Comes before the early return so that a window that stays still is checked on every tick
    // too.
    drawWithoutMissingContext();
    const auto bounds = getScreenBounds();
    // The stored bounds start empty, so the first tick of a visible window counts as a move, as
    // does a change of size.
    if (bounds == lastScreenBounds)
        return;
    lastScreenBounds = bounds;
    juce::PopupMenu::dismissAllActiveMenus();
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* component = desktop.getComponent(i))
            component->postCommandMessage(widgets::ModalPopup::kDismissCommandId);
}
} // namespace linqora::editor_window
