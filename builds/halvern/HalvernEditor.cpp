#include "builds/halvern/HalvernEditor.h"

#include "HalvernEditorImageData.h"
#include "models/brennic/editor/BrennicEditor.h"

namespace linqora::builds
{
juce::Path HalvernEditorModel::makeLogoMark()
{
    const auto drawable = juce::Drawable::createFromImageData(image_data::HalvernLogo_svg,
                                                              static_cast<size_t>(image_data::HalvernLogo_svgSize));
    if (auto* composite = dynamic_cast<juce::DrawableComposite*>(drawable.get()))
        return composite->getOutlineAsPath();
    return {};
}

editor_window::EditorModel HalvernEditorModel::make()
{
    auto record = brennic::BrennicEditorModel::make();
    record.name = kHalvernName;
    record.colour = kColour;
    record.productTypes = getCompatibleProductTypes();
    record.makeLogoMark = &makeLogoMark;
    return record;
}

juce::AudioProcessorEditor* createHalvernEditor(brennic::BrennicAudioProcessor& processor)
{
    return brennic::createPluginEditor(processor, HalvernEditorModel::make());
}
} // namespace linqora::builds
