#include "editor/components/capturepanel/ComponentSnapshot.h"

namespace linqora::editor_components
{
juce::File freeSnapshotFile(const juce::File& folder, const juce::String& name)
{
    auto target = folder.getChildFile(name + ".png");
    for (int n = 2; target.exists(); ++n)
        target = folder.getChildFile(name + "(" + juce::String(n) + ").png");
    return target;
}

void saveComponentSnapshot(juce::Component& component, const juce::String& name, float width)
{
    if (component.getWidth() <= 0 || component.getHeight() <= 0)
        return;
    const float scale = width / static_cast<float>(component.getWidth());
    const auto area = component.getLocalBounds().toFloat().transformedBy(juce::AffineTransform::scale(scale));
    const auto pixels = area.getSmallestIntegerContainer();
    juce::Image image(juce::Image::ARGB, std::max(1, pixels.getWidth()), std::max(1, pixels.getHeight()), true);
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(scale));
        component.paintEntireComponent(g, true);
    }
    const auto folder = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    const auto target = freeSnapshotFile(folder, name);
    if (target.existsAsFile())
        target.deleteFile();
    juce::FileOutputStream stream(target, 16384);
    if (! stream.openedOk())
        return;
    juce::PNGImageFormat png;
    png.writeImageToStream(image, stream);
}
} // namespace linqora::editor_components
