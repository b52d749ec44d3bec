/*
 * Builds the audio settings dialog, sized to its content, and can write that content to a PNG
 * file. `showAudioSettingsDialog` makes the content, lays it out once to learn its height, and
 * passes ownership from content to wrapper to dialog. The content refers to the holder and its
 * device manager, so the dialog must be gone before the holder is.
 */
#include "standalone/StandaloneSettingsDialog.h"

#include "foundation/VostrelLogger.h"

namespace linqora::vostrel
{
namespace
{
constexpr int kItemHeight = standalone::VostrelAudioDeviceSelectorComponent::kItemHeight;
constexpr int kSpace = kItemHeight / 4;
constexpr int kContentWidth = 450;
constexpr int kDialogWidth = 500;
} // namespace

StandalonePluginHolder::SettingsComponent::SettingsComponent(StandalonePluginHolder& holder,
                                                             juce::AudioDeviceManager& manager, int maxInputChannels,
                                                             int maxOutputChannels, int maxBufferSize,
                                                             foundation::TimerHooks refreshTimer)
    : owner(holder),
      deviceSelector(manager, maxInputChannels, maxOutputChannels, true, false, true, false, maxBufferSize,
                     std::move(refreshTimer))
{
    setOpaque(true);
    // Without keyboard focus `keyPressed` would not receive the snapshot key.
    setWantsKeyboardFocus(true);
    addAndMakeVisible(deviceSelector);
}

int StandalonePluginHolder::SettingsComponent::getRecommendedHeight() const
{
    const auto* panel = deviceSelector.getPanel();
    // The panel is absent while no device type offers one, and then counts as 0. If the item
    // height were 24, `kSpace` would be 6 and the fixed part 48 + 24 + 24 = 96; a 200-pixel panel
    // makes 296, and a 100-pixel MIDI list adds 6 + 24 + 100 for 426.
    int height = 2 * kItemHeight + 4 * kSpace + 24 + (panel != nullptr ? panel->getHeight() : 0);
    if (deviceSelector.hasMidiList())
        height += kSpace + 24 + deviceSelector.getMidiListHeight();
    return height;
}

void StandalonePluginHolder::SettingsComponent::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

void StandalonePluginHolder::SettingsComponent::resized()
{
    // The lower limits give the selector a workable area even when this component is tiny: at 450
    // by 1 it is still laid out at 450 by 450.
    deviceSelector.setBounds(0, 0, std::max(400, getWidth()), std::max(450, getHeight()));
}

bool StandalonePluginHolder::SettingsComponent::keyPressed(const juce::KeyPress& key)
{
    const juce::KeyPress snapshotKey(juce::KeyPress::endKey,
                                     juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
    // Modifiers must match exactly. Returning false passes other keys on, among them the Escape
    // that closes the dialog.
    if (!(key == snapshotKey))
        return false;
    writeSnapshot();
    return true;
}

juce::File StandalonePluginHolder::SettingsComponent::writeSnapshot()
{
    // Also keeps the scale below from dividing by zero.
    if (getWidth() <= 0 || getHeight() <= 0)
        return {};
    // One factor serves both directions: content of 450 by 600 is scaled by about 17.07 and gives
    // a picture of 7680 by 10240.
    const auto scale = static_cast<float>(kSnapshotWidth) / static_cast<float>(getWidth());
    const auto image = createComponentSnapshot(getLocalBounds(), true, scale);

    const auto folder = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    // "<name>.png", then "<name> (2).png", "<name> (3).png", ...
    auto file = folder.getChildFile(juce::String(kSnapshotName) + ".png");
    for (int number = 2; file.exists(); ++number)
        file = folder.getChildFile(juce::String(kSnapshotName) + " (" + juce::String(number) + ").png");
    if (file.existsAsFile())
        file.deleteFile();
    juce::FileOutputStream stream(file, 16384);
    juce::PNGImageFormat png;
    if (!stream.openedOk() || !png.writeImageToStream(image, stream))
    {
        foundation::getGlobalLogger()->error("Could not write {}", file.getFullPathName().toStdString());
        return {};
    }
    // Writes out what is still in the stream's 16384-byte buffer before the caller gets the file.
    stream.flush();
    return file;
}

StandalonePluginHolder::SettingsViewportWrapper::SettingsViewportWrapper(std::unique_ptr<SettingsComponent> content)
    : settings(std::move(content))
{
    // The `false` leaves ownership with `settings`; the viewport would otherwise delete the
    // content a second time.
    viewport.setViewedComponent(settings.get(), false);
    addAndMakeVisible(viewport);
}

void StandalonePluginHolder::SettingsViewportWrapper::resized()
{
    viewport.setBounds(getLocalBounds());
}

juce::DialogWindow* StandalonePluginHolder::showAudioSettingsDialog()
{
    auto content = std::make_unique<SettingsComponent>(*this, deviceManager, 0, 2, getMaxBufferSize());
    // The first size, one pixel high, only triggers a layout at the final width. The panel then
    // has its real height for `getRecommendedHeight` to add up.
    content->setSize(kContentWidth, 1);
    content->setSize(kContentWidth, content->getRecommendedHeight());
    const int height = content->getHeight();
    auto wrapper = std::make_unique<SettingsViewportWrapper>(std::move(content));
    // The 50 pixels beyond the content's width leave room for a vertical scroll bar.
    wrapper->setSize(kDialogWidth, height);

    juce::DialogWindow::LaunchOptions launch;
    launch.content.setOwned(wrapper.release());
    launch.dialogTitle = "Audio/MIDI Settings";
    launch.dialogBackgroundColour =
        juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId);
    launch.escapeKeyTriggersCloseButton = true;
    launch.useNativeTitleBar = true;
    launch.resizable = true;
    return launch.launchAsync();
}
} // namespace linqora::vostrel
