/*
 * Keeps the panel, its window and the stored zoom in step, and draws the panel into an enlarged
 * image for screenshots. `applyZoom` is the hub: the constructor, `resized` and a change of the
 * program preferences lead to it. It reads the setting again, sizes the outermost component and
 * scales the content. Sizing calls `resized` and so `applyZoom` once more; this ends because
 * setting an unchanged size triggers no further call.
 */
#include "controlpanel/LookAndFeelWrapperComponent.h"

#include <cmath>

namespace linqora::controlpanel
{
int usableZoom(int storedZoom)
{
    return storedZoom == 80 || storedZoom == 120 ? storedZoom : 100;
}

LookAndFeelWrapperComponent::LookAndFeelWrapperComponent(
    uint64_t commandLineUid, foundation::ApplicationPreferences& preferences,
    foundation::GlobalPreferencesIfc& globalPreferences, int width, int height,
    std::unique_ptr<controlpanel_model::ControlPanelDeviceCreatorIfc> creator)
    : programPreferences(preferences), baseWidth(width), baseHeight(height)
{
    lookAndFeel.setDefaultSansSerifTypefaceName("Grotesk Text 55");
    lookAndFeel.setupColours();
    // Made the default before the main content is built, so that widgets which ask for the default
    // look-and-feel while being constructed get this one.
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    setLookAndFeel(&lookAndFeel);

    mainContent = std::make_unique<MainContentComponent>(commandLineUid, programPreferences, globalPreferences,
                                                         std::move(creator));
    mainContent->setBounds(0, 0, baseWidth, baseHeight);
    setBounds(0, 0, baseWidth, baseHeight);
    addAndMakeVisible(*mainContent);
    setWantsKeyboardFocus(true);

    programPreferences.addChangeListener(this);
    zoom = usableZoom(programPreferences.getZoom(kZoomKey));
    applyZoom();
}

LookAndFeelWrapperComponent::~LookAndFeelWrapperComponent()
{
    // The listener goes first, so that storing the zoom below cannot call back into an object
    // being destroyed.
    programPreferences.removeChangeListener(this);
    // The usable value is written, not the raw one: a stored 90 ends up as 100.
    programPreferences.setZoom(kZoomKey, zoom);
    mainContent.reset();
    // The default is cleared only while it is still this one; another may have been installed
    // since.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    setLookAndFeel(nullptr);
}

void LookAndFeelWrapperComponent::applyZoom()
{
    zoom = usableZoom(programPreferences.getZoom(kZoomKey));
    const float scale = static_cast<float>(zoom) / 100.0f;
    // Without a parent, `getTopLevelComponent` returns this component itself, which is then sized
    // directly.
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
    {
        // A ResizableWindow is given the content's size and adds its own borders and title bar; a
        // plain `setSize` would take them out of the content.
        if (auto* window = dynamic_cast<juce::ResizableWindow*>(top))
            window->setContentComponentSize(juce::roundToInt(baseWidth * scale), juce::roundToInt(baseHeight * scale));
        else
            top->setSize(juce::roundToInt(baseWidth * scale), juce::roundToInt(baseHeight * scale));
    }
    else
        setSize(juce::roundToInt(baseWidth * scale), juce::roundToInt(baseHeight * scale));
    if (mainContent != nullptr)
    {
        // The content keeps working in unscaled coordinates. With a base of 1160 by 624 and zoom
        // 120, this component becomes 1392 by 749, and dividing by 1.2 gives the content 1160 by
        // 624 again, which the transform enlarges.
        mainContent->setTransform(juce::AffineTransform::scale(scale));
        mainContent->setBounds(0, 0, juce::roundToInt(static_cast<float>(getWidth()) / scale),
                               juce::roundToInt(static_cast<float>(getHeight()) / scale));
    }
}

void LookAndFeelWrapperComponent::resized()
{
    applyZoom();
}

void LookAndFeelWrapperComponent::useSoftwareRenderer()
{
    // The Linux peer has one renderer, the software one: nothing to switch.
    auto* peer = getPeer();
    if (peer == nullptr && getParentComponent() != nullptr)
        peer = getParentComponent()->getPeer();
    if (peer != nullptr && peer->getAvailableRenderingEngines().size() > 1)
        peer->setCurrentRenderingEngine(0);
}

void LookAndFeelWrapperComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    useSoftwareRenderer();
    if (source == &programPreferences)
        applyZoom();
}

bool LookAndFeelWrapperComponent::keyPressed(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // F6 is acted on but not consumed: the method still returns false, so the key travels on to
    // the parent.
    if (key.getKeyCode() == juce::KeyPress::F6Key && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown())
        useSoftwareRenderer();
    if (key.getKeyCode() == juce::KeyPress::endKey && mods.isCtrlDown() && mods.isShiftDown())
    {
        takeScreenshot();
        return true;
    }
    return false;
}

juce::File LookAndFeelWrapperComponent::takeScreenshot(const juce::File& folder)
{
    // A component of 1160 by 624 gives an image of 7424 by 3994 pixels, about 119 MB in memory at
    // four bytes each.
    const auto area = getLocalBounds().toFloat().transformedBy(juce::AffineTransform::scale(kScreenshotScale));
    juce::Image image(juce::Image::ARGB, juce::roundToInt(area.getWidth()), juce::roundToInt(area.getHeight()), true);
    {
        juce::Graphics g(image);
        // The drawing itself is scaled, not a finished picture, so text and shapes stay sharp.
        g.addTransform(juce::AffineTransform::scale(kScreenshotScale));
        paintEntireComponent(g, true);
    }
    juce::File target = folder;
    if (target == juce::File())
    {
        target = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
        // Without a documents folder the bare name is used: the working folder.
        if (! target.isDirectory())
            target = juce::File::getCurrentWorkingDirectory();
    }
    juce::File file = target.getChildFile(juce::String(kScreenshotName) + ".png");
    // Looks for a free name, counting from "(2)". This matters beyond keeping old pictures: the
    // stream would append to an existing file.
    for (int number = 2; file.exists(); ++number)
        file = target.getChildFile(juce::String(kScreenshotName) + " (" + juce::String(number) + ").png");
    juce::FileOutputStream stream(file, 16384);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream(image, stream))
        return {};
    return file;
}
} // namespace linqora::controlpanel
