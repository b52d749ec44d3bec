/*
 * Builds the Halvern's editor window by changing four fields of the Brennic's editor model and
 * handing the result to the Brennic's editor factory.
 */
#include "builds/halvern/HalvernEditor.h"

#include "HalvernEditorImageData.h"
#include "editor/widgets/LogoPart.h"
#include "models/brennic/editor/BrennicEditor.h"

namespace linqora::builds
{
juce::Path HalvernEditorModel::makeLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::HalvernLogo_svg,
                                           static_cast<size_t>(image_data::HalvernLogo_svgSize));
}

editor_window::EditorModel HalvernEditorModel::make()
{
    auto record = brennic::BrennicEditorModel::make();
    record.name = kHalvernName;
    record.colour = kColour;
    record.productTypes = getCompatibleProductTypes();
    // Only the function's address is stored, so the SVG is not parsed while the record is being
    // made.
    record.makeLogoMark = &makeLogoMark;
    return record;
}

juce::AudioProcessorEditor* createHalvernEditor(brennic::BrennicAudioProcessor& processor)
{
    return brennic::createPluginEditor(processor, HalvernEditorModel::make());
}
} // namespace linqora::builds
