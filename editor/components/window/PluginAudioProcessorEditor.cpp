#include "editor/components/window/PluginAudioProcessorEditor.h"

#include "editor/components/capturepanel/ComponentSnapshot.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/ModalPopup.h"
#include "foundation/VostrelLogger.h"

#include <cmath>

namespace linqora::editor_window
{
namespace
{
constexpr int kBackgroundColourId = 0x2000100;
} // namespace

PluginAudioProcessorEditor::PluginAudioProcessorEditor(editor_core::SynthAudioProcessor& owner, EditorModel model,
                                                       const ContentFactory& makeContent)
    : juce::AudioProcessorEditor(owner), processor(owner)
{
    lookAndFeel = std::make_unique<widgets::LookAndFeelVostrel>();
    previousDefault = &juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel.get());
    setLookAndFeel(lookAndFeel.get());

    const bool useOpenGL = model.useOpenGL;
    mainContent = makeContent ? makeContent(processor, std::move(model))
                              : std::make_unique<MainContentComponent>(processor, std::move(model));
    addAndMakeVisible(*mainContent);

    processor.getMachineDataUpdateTimer().start(editor_core::MachineDataUpdateTimer::kEditorPeriodMs);
    mainContent->addChangeListener(this);
    processor.getPluginState()->addChangeListener(this);
    processor.getEditorBroadcaster().addChangeListener(this);
    processor.getSamplePublisher().start();

    if (! useOpenGL)
        foundation::getGlobalLogger()->info("The display brings its own OpenGL context.");
    else if (processor.getPreferences()->getDisableOpenGL())
        foundation::getGlobalLogger()->info("OpenGL is disabled.");
    else
        openGLContext.attachTo(*this);

    setResizable(false, false);
    updateSize();
    startTimer(kTimerMs);
}

PluginAudioProcessorEditor::~PluginAudioProcessorEditor()
{
    stopTimer();
    openGLContext.detach();
    mainContent->removeChangeListener(this);
    processor.getPluginState()->removeChangeListener(this);
    processor.getEditorBroadcaster().removeChangeListener(this);
    processor.getMachineDataUpdateTimer().stop();
    processor.getSamplePublisher().stop();
    mainContent.reset();
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel(previousDefault.get());
    setLookAndFeel(nullptr);
    lookAndFeel.reset();
    openGLContext.detach();
}

juce::LookAndFeel& PluginAudioProcessorEditor::getVostrelLookAndFeel() const { return *lookAndFeel; }

int PluginAudioProcessorEditor::baseHeight() const
{
    const auto& model = mainContent->getModel();
    return mainContent->isStripOpen() ? model.baseHeightWithStrip : model.baseHeight;
}

void PluginAudioProcessorEditor::updateSize()
{
    const int percent =
        processor.getPluginState()->getIntProperty(view_settings::UIScale, MainContentComponent::kDefaultScale);
    const float factor = static_cast<float>(percent) / 100.0f;
    const auto scaled = juce::Rectangle<int>(0, 0, mainContent->getModel().baseWidth, baseHeight())
                            .transformedBy(juce::AffineTransform::scale(factor));
    double ratio = static_cast<double>(scaled.getWidth()) / static_cast<double>(scaled.getHeight());
    if (! std::isfinite(ratio) || ratio < 0.0)
        ratio = 0.0;
    if (auto* constrainer = getConstrainer())
        constrainer->setFixedAspectRatio(ratio);

    const bool wasAttached = openGLContext.isAttached();
    if (wasAttached)
        openGLContext.detach();
    mainContent->setTransform(juce::AffineTransform::scale(factor));
    setBounds(getX(), getY(), scaled.getWidth(), scaled.getHeight());
    if (wasAttached)
        openGLContext.attachTo(*this);
}

void PluginAudioProcessorEditor::paint(juce::Graphics& g) { g.fillAll(findColour(kBackgroundColourId)); }

void PluginAudioProcessorEditor::resized()
{
    if (mainContent != nullptr)
        mainContent->setBounds(-1, 0, mainContent->getModel().contentWidth, baseHeight());
}

bool PluginAudioProcessorEditor::keyPressed(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (mainContent->getModel().consumeAltTab && key.getKeyCode() == juce::KeyPress::tabKey && mods.isAltDown())
        return true;
    // Ctrl is also the command key here; Alt or the Windows key spoil it.
    const bool ctrlShiftOnly = mods.isCtrlDown() && mods.isShiftDown() && ! mods.isAltDown();
    if (key.getKeyCode() != juce::KeyPress::endKey || ! ctrlShiftOnly)
        return false;
    editor_components::saveComponentSnapshot(*this, mainContent->getModel().snapshotName, kSnapshotWidth);
    return true;
}

void PluginAudioProcessorEditor::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    auto& state = *processor.getPluginState();
    if (source == &state)
    {
        if (state.getCurrentMessage() == view_settings::UIScale)
            updateSize();
        return;
    }
    if (source == mainContent.get())
    {
        updateSize();
        mainContent->resized();
    }
}

void PluginAudioProcessorEditor::timerCallback()
{
    const auto bounds = getScreenBounds();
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
