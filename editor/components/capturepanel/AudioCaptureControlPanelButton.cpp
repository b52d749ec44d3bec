#include "editor/components/capturepanel/AudioCaptureControlPanelButton.h"

#include "editor/components/capturepanel/ComponentSnapshot.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SharedStateIdentifiers.h"

namespace linqora::editor_components
{
AudioCaptureControlPanelButton::AudioCaptureControlPanelWindow::AudioCaptureControlPanelWindow(
    const juce::String& title, juce::Colour background)
    : juce::DocumentWindow(title, background, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton,
                           true)
{
    setTitleBarButtonsRequired(juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    setTitleBarTextCentred(true);
}

AudioCaptureControlPanelButton::AudioCaptureControlPanelWindow::~AudioCaptureControlPanelWindow() = default;

void AudioCaptureControlPanelButton::AudioCaptureControlPanelWindow::closeButtonPressed()
{
    if (onClose)
        onClose();
}

bool AudioCaptureControlPanelButton::AudioCaptureControlPanelWindow::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress(juce::KeyPress::F6Key, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0))
    {
        saveComponentSnapshot(*this, "Linqora Audio Capture", 10.0f * static_cast<float>(getWidth()));
        return true;
    }
    return false;
}

AudioCaptureControlPanelButton::AudioCaptureControlPanelWrapper::AudioCaptureControlPanelWrapper(
    AudioCaptureControlPanel& shown)
    : panel(shown)
{
    addAndMakeVisible(panel);
}

AudioCaptureControlPanelButton::AudioCaptureControlPanelWrapper::~AudioCaptureControlPanelWrapper()
{
    removeChildComponent(&panel);
}

AudioCaptureControlPanelButton::AudioCaptureControlPanelButton(
    editor_core::CommonAudioProcessor& processor_, const int& colour, editor_capture::AudioRecorderCollection& collection_,
    const juce::String& name, foundation::GlobalPreferencesIfc& preferences, const CaptureChannelSet& channels)
    : widgets::FontButton("A", [](float height) { return widgets::getVostrelIconFont(height); }),
      processor(processor_),
      windowColour(static_cast<juce::uint32>(colour)),
      collection(collection_),
      defaultName(name),
      channelSet(channels)
{
    setTooltip("Show/hide audio capture window");
    setColour(widgets::fontButtonGlyphColourId, juce::Colour(kIdleGlyphColour));
    setColour(widgets::fontButtonGlyphOnColourId, juce::Colour(kLightGlyphColour));
    if (auto state = processor.getPluginState())
        state->addChangeListener(this);
    collection.addChangeListener(this);
    createWindow(preferences);
}

AudioCaptureControlPanelButton::~AudioCaptureControlPanelButton()
{
    if (auto state = processor.getPluginState())
        state->removeChangeListener(this);
    collection.removeChangeListener(this);
    window.reset();
    // The panel saves its settings as it goes.
    panel.reset();
}

void AudioCaptureControlPanelButton::createWindow(foundation::GlobalPreferencesIfc& preferences)
{
    if (window != nullptr)
        return;
    panel = std::make_unique<AudioCaptureControlPanel>(processor, collection, defaultName, preferences, channelSet);
    panel->setSize(windowWidth, windowHeight);
    juce::String title = defaultName;
    if (auto state = processor.getPluginState(); state != nullptr
                                                 && state->getInt64Property(foundation::ids::SelectedDeviceUID, 0) != 0)
    {
        title = state->getSelectedDeviceName();
        if (title.isEmpty())
            title = "No Device Selected";
    }
    window = std::make_unique<AudioCaptureControlPanelWindow>(title + " Audio Capture", windowColour);
    window->setContentOwned(new AudioCaptureControlPanelWrapper(*panel), false);
    window->centreWithSize(windowWidth, windowHeight);
    juce::Component::SafePointer<AudioCaptureControlPanelButton> self(this);
    window->onClose = [self] {
        if (self == nullptr)
            return;
        self->window->setVisible(false);
        self->panel->setVisible(false);
        self->setToggleState(false, juce::dontSendNotification);
    };
    applyScale();
}

void AudioCaptureControlPanelButton::clicked()
{
    if (window->isShowing())
    {
        window->setVisible(false);
        panel->setVisible(false);
        setToggleState(false, juce::dontSendNotification);
    }
    else
    {
        window->setMinimised(false);
        window->setVisible(true);
        // The panel learns that it shows (and subscribes its meters) only
        // through a visibility change of its own.
        panel->setVisible(false);
        panel->setVisible(true);
        setToggleState(true, juce::dontSendNotification);
    }
}

void AudioCaptureControlPanelButton::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &collection)
        updateColours();
    else
        applyScale();
}

void AudioCaptureControlPanelButton::updateColours()
{
    juce::Colour base(kLightGlyphColour);
    float alpha = 0.34f;
    if (collection.isRecording())
    {
        if (auto* laf = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel()))
            base = laf->getHueColours(0).bright;
        alpha = 0.68f;
    }
    setColour(widgets::fontButtonGlyphColourId, base.withAlpha(static_cast<juce::uint8>(juce::roundToInt(alpha * 255.0f))));
    setColour(widgets::fontButtonGlyphOnColourId, base);
    repaint();
}

void AudioCaptureControlPanelButton::applyScale()
{
    if (window == nullptr)
        return;
    auto state = processor.getPluginState();
    const double scale = (state != nullptr ? state->getIntProperty(foundation::ids::UIScale, 100) : 100) / 100.0;
    const auto position = window->getPosition();
    window->setSize(juce::roundToInt(windowWidth * scale), juce::roundToInt(windowHeight * scale) + window->getTitleBarHeight());
    window->setTopLeftPosition(position);
    panel->setTransform(juce::AffineTransform::scale(static_cast<float>(scale)));
}
} // namespace linqora::editor_components
