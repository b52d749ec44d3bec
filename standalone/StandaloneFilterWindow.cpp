/*
 * Puts a plug-in's editor in a desktop window with an options button in the title bar, and ties
 * the window to the settings and the command keys. The constructor registers commands, creates the
 * plug-in holder, then builds the content, which asks that holder for its processor and editor.
 * Sizes flow outwards from the editor: the content fits itself to it, adding a strip while there
 * is no output device, and the window follows the content. Closing stores the processor's state
 * and quits; destruction stores the position and takes the parts down in the reverse order.
 */
#include "standalone/StandaloneFilterWindow.h"

#include "standalone/settings/StandaloneSettings.h"

namespace linqora::vostrel
{
namespace
{
const juce::Colour kOptionsTextColour{0xff1e1e1e};
const juce::Colour kStripColour{0xfffafad2};
const juce::Colour kStripEdgeColour{0xffb8860b};
} // namespace

StandaloneFilterWindow::StandaloneFilterWindow(const juce::String& title, juce::Colour backgroundColour,
                                               juce::PropertySet* settingsToUse,
                                               const juce::String& preferredDefaultDeviceName,
                                               const juce::AudioDeviceManager::AudioDeviceSetup*,
                                               int* maxBufferSize, StandalonePluginHolder::Options holderOptions,
                                               std::function<void()> quitApplication)
    : juce::DocumentWindow(title, backgroundColour,
                           juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton),
      settings(settingsToUse),
      quit(quitApplication ? std::move(quitApplication) : [] { juce::JUCEApplicationBase::quit(); })
{
    // The false keeps these buttons on the right, leaving the left end of the title bar to the
    // options button.
    setTitleBarButtonsRequired(juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);

    commandManager.registerAllCommandsForTarget(this);
    // The application's own commands (Quit, Ctrl+Q) come through this
    // window's keys too: no window manager gives focus to anything else.
    if (auto* application = juce::JUCEApplication::getInstance())
        commandManager.registerAllCommandsForTarget(application);
    commandManager.setFirstCommandTarget(this);

    // The button belongs to the window's frame, not its content; naming Component sidesteps the
    // assertion that ResizableWindow raises for direct children in debug builds.
    Component::addAndMakeVisible(optionsButton);
    optionsButton.addListener(this);
    optionsButton.setTriggeredOnMouseDown(true);
    optionsButton.setColour(juce::TextButton::buttonColourId, backgroundColour);
    optionsButton.setColour(juce::TextButton::textColourOffId, kOptionsTextColour);

    // The holder gets no device set-up of its own: the settings file has it.
    pluginHolder = std::make_unique<StandalonePluginHolder>(settings, preferredDefaultDeviceName, nullptr,
                                                            maxBufferSize, std::move(holderOptions));

    // The holder must exist by now, because the content's constructor reads it. The true makes the
    // window follow the content's size, so getWidth and getHeight below are already the fitted
    // ones.
    setContentOwned(new MainContentComponent(*this), true);

    // One missing coordinate is enough to centre the window on both axes; without settings it is
    // always centred.
    const int x = settings != nullptr ? settings->getIntValue(kWindowXKey, kCentred) : kCentred;
    const int y = settings != nullptr ? settings->getIntValue(kWindowYKey, kCentred) : kCentred;
    if (x == kCentred || y == kCentred)
        centreWithSize(getWidth(), getHeight());
    else
        setBoundsConstrained({x, y, getWidth(), getHeight()});

    addKeyListener(commandManager.getKeyMappings());
}

// The content goes before the holder, since its destructor still asks the holder for the
// processor. The key mappings are removed while the command manager is alive.
StandaloneFilterWindow::~StandaloneFilterWindow()
{
    if (settings != nullptr)
    {
        settings->setValue(kWindowXKey, getX());
        settings->setValue(kWindowYKey, getY());
    }
    removeKeyListener(commandManager.getKeyMappings());
    pluginHolder->stopPlaying();
    clearContentComponent();
    pluginHolder = nullptr;
}

void StandaloneFilterWindow::resized()
{
    juce::DocumentWindow::resized();
    // A title bar 26 pixels high gives a button 18 high, with 6 pixels above it and 2 below.
    optionsButton.setBounds(8, 6, 60, getTitleBarHeight() - 8);
}

void StandaloneFilterWindow::closeButtonPressed()
{
    if (auto* processor = pluginHolder->getProcessor(); processor != nullptr && settings != nullptr)
    {
        juce::MemoryBlock data;
        // The state is binary, so it is stored as Base64 text, and before quitting, while the
        // processor still exists.
        processor->getStateInformation(data);
        settings->setValue(kFilterStateKey, data.toBase64Encoding());
    }
    quit();
}

void StandaloneFilterWindow::buttonClicked(juce::Button*)
{
    showSettingsDialog();
}

void StandaloneFilterWindow::showSettingsDialog()
{
    // Keys reach the modal dialog, not this window: it gets this window's
    // mappings too, so that Ctrl+Q still quits (closing the dialog first).
    if (auto* dialog = pluginHolder->showAudioSettingsDialog())
        dialog->addKeyListener(commandManager.getKeyMappings());
}

// A command this window does not handle, such as Quit, travels on from here to the application.
juce::ApplicationCommandTarget* StandaloneFilterWindow::getNextCommandTarget()
{
    if (auto* parent = findFirstTargetParentComponent())
        return parent;
    return juce::JUCEApplication::getInstance();
}

void StandaloneFilterWindow::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    commands.add(showSettingsCommand);
}

void StandaloneFilterWindow::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID != showSettingsCommand)
        return;
    result.setInfo("Audio Options", "Show the audio settings", "Settings", 0);
    result.addDefaultKeypress(',', juce::ModifierKeys::commandModifier);
}

bool StandaloneFilterWindow::perform(const InvocationInfo& info)
{
    // Returning false lets the command go on to the next target.
    if (info.commandID != showSettingsCommand)
        return false;
    showSettingsDialog();
    return true;
}

// ---- content ----

StandaloneFilterWindow::MainContentComponent::NotificationArea::NotificationArea(const juce::String& text)
{
    // Opaque means nothing is drawn behind the strip, so paint has to fill its whole area: the
    // bottom row as the edge, the rest above it.
    setOpaque(true);
    notification.setText(text, juce::dontSendNotification);
    notification.setColour(juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible(notification);
}

void StandaloneFilterWindow::MainContentComponent::NotificationArea::paint(juce::Graphics& g)
{
    auto area = getLocalBounds();
    g.setColour(kStripEdgeColour);
    g.fillRect(area.removeFromBottom(1));
    g.setColour(kStripColour);
    g.fillRect(area);
}

void StandaloneFilterWindow::MainContentComponent::NotificationArea::resized()
{
    notification.setBounds(5, 5, std::max(0, getWidth() - 10), std::max(0, getHeight() - 10));
}

StandaloneFilterWindow::MainContentComponent::MainContentComponent(StandaloneFilterWindow& filterWindow)
    : owner(filterWindow)
{
    auto* holder = owner.getPluginHolder();
    if (auto* processor = holder->getProcessor())
    {
        // Holding the callback lock keeps audio processing out while the editor is looked up or
        // created.
        const juce::ScopedLock lock(processor->getCallbackLock());
        auto* active = processor->getActiveEditor();
        if (active == nullptr)
            active = processor->hasEditor() ? processor->createEditorIfNeeded() : nullptr;
        if (active == nullptr)
        {
            // Every model has an editor; a processor without one shows its
            // parameters in JUCE's plain editor.
            active = new juce::GenericAudioProcessorEditor(*processor);
        }
        // The content owns the editor from here, while the processor keeps only a plain pointer to
        // one it created itself.
        editor.reset(active);
    }

    noOutputDevice.referTo(holder->getNoOutputDevice());

    if (editor != nullptr)
    {
        editor->addComponentListener(this);
        addAndMakeVisible(*editor);
    }
    resizeToFit();

    addChildComponent(notificationArea);
    noOutputDevice.addListener(this);
    // The listener hears only later changes, so the starting value is read here.
    stripShown = static_cast<bool>(noOutputDevice.getValue());
    updateStrip();
}

StandaloneFilterWindow::MainContentComponent::~MainContentComponent()
{
    noOutputDevice.removeListener(this);
    if (editor == nullptr)
        return;
    editor->removeComponentListener(this);
    if (auto* processor = owner.getPluginHolder()->getProcessor())
    {
        const juce::ScopedLock lock(processor->getCallbackLock());
        // The plain JUCE editor was never registered as the processor's active one, so only a
        // matching editor is reported, and before it is deleted.
        if (processor->getActiveEditor() == editor.get())
            processor->editorBeingDeleted(editor.get());
    }
    editor = nullptr;
}

void StandaloneFilterWindow::MainContentComponent::resizeToFit()
{
    const int width = editor != nullptr ? editor->getWidth() : 400;
    const int height = (editor != nullptr ? editor->getHeight() : 300) + (stripShown ? kStripHeight : 0);
    setSize(width, height);
}

void StandaloneFilterWindow::MainContentComponent::updateStrip()
{
    notificationArea.setVisible(stripShown);
    resizeToFit();
    // setSize does not call resized when the size stays the same, so the layout is run explicitly.
    resized();
}

void StandaloneFilterWindow::MainContentComponent::resized()
{
    auto area = getLocalBounds();
    if (stripShown)
        notificationArea.setBounds(area.removeFromTop(std::min(area.getHeight(), kStripHeight)));
    if (editor != nullptr)
        editor->setBounds(area);
}

void StandaloneFilterWindow::MainContentComponent::valueChanged(juce::Value& value)
{
    if (!value.refersToSameSourceAs(noOutputDevice))
        return;
    stripShown = static_cast<bool>(value.getValue());
    updateStrip();
}

// An editor growing from 800 to 900 wide makes the content 900 wide; resized then hands the editor
// the same 900, which is no further resize, so the loop ends. Plain moves, as when the strip
// pushes the editor down, are ignored.
void StandaloneFilterWindow::MainContentComponent::componentMovedOrResized(juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        resizeToFit();
}
} // namespace linqora::vostrel
