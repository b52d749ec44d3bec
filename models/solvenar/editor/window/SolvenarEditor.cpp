/*
 * Fills in the face through which the shared window reaches this model: names and colour, pointers
 * to its data objects, and callbacks for value texts, live words and the preset page. The factory
 * builds that face and hands it to a new window. The pointers and callbacks refer back to the
 * processor, so it must outlive the face and everything that uses it.
 */
#include "models/solvenar/editor/window/SolvenarEditor.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/solvenar/editor/shared/SolvenarLogoMark.h"
#include "models/solvenar/editor/window/PresetEditor.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/ParameterTable.h"

namespace linqora::solvenar
{
namespace
{
// What a combo box's value text may take.
constexpr uint64_t kValueTextLength = 20;

using Processor = SolvenarAudioProcessor;

// Goes from the identifier to the parameter's logical number, then to the table entry that words
// the value. An identifier without parameter info gives an empty string.
juce::String tableText(const SolvenarDataObject& data, const juce::Identifier& id, int value)
{
    const auto info = data.getParameterInfo(id);
    if (! info)
        return {};
    // The table's texts are in the unit's single-byte characters.
    return editor_core::fromDeviceCharacterSet(
        Solvenar::getParameter(info->logicalNumber).getText(value, kValueTextLength));
}
} // namespace

SolvenarEditorFace makeSolvenarEditorFace(SolvenarAudioProcessor& processor)
{
    SolvenarEditorFace face;
    face.modelName = kSolvenarModelName;
    face.accentColour = kSolvenarAccent;
    face.productTypes = getCompatibleProductTypes();
    face.makeLogoMark = &makeSolvenarLogoMark;
    face.snapshotName = kSolvenarSnapshotName;
    face.sound = &processor.getSound();
    face.settings = &processor.getSettings();
    face.presetPool = &processor.getSolvenarInterface().getPresetPool();
    face.valueText = &tableText;
    face.realtimeWord = [&processor](int index) { return processor.getRealtimeValue(index); };
    face.statusWord = Processor::kStatusValue;
    setFamilySettingsRows(face);
    // The four input words lie with both CV words first and both expression words after them, so
    // port A uses offsets 0 and 2 and port B offsets 1 and 3.
    face.controlInputs[0].cvWord = Processor::kControlInputValue;
    face.controlInputs[0].expressionWord = Processor::kControlInputValue + 2;
    face.controlInputs[1].cvWord = Processor::kControlInputValue + 1;
    face.controlInputs[1].expressionWord = Processor::kControlInputValue + 3;
    // PresetEditor needs the concrete processor, so the captured one is used and the base
    // reference is ignored. The face comes in as an argument because the local one is gone by the
    // time this runs.
    face.makePresetPage = [&processor](SolvenarProcessorBase&, const SolvenarEditorFace& shown) {
        return std::make_unique<PresetEditor>(processor, shown);
    };
    return face;
}

juce::AudioProcessorEditor* createPluginEditor(SolvenarAudioProcessor& processor)
{
    // The caller owns the returned editor, as JUCE expects of a plugin's editor factory.
    return new SolvenarEditorWindow(processor, makeSolvenarEditorFace(processor));
}
} // namespace linqora::solvenar
