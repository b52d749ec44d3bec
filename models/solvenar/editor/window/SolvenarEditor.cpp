#include "models/solvenar/editor/window/SolvenarEditor.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/solvenar/editor/shared/SolvenarLogoMark.h"
#include "models/solvenar/editor/window/PresetEditor.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/ParameterTable.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenar
{
namespace
{
// What a combo box's value text may take.
constexpr uint64_t kValueTextLength = 20;
constexpr int kFootswitchBitA = 3;
constexpr int kFootswitchBitB = 4;

using Processor = SolvenarAudioProcessor;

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
    face.midiChannelRows = {Settings_MidiChannelMain};
    face.midiPortRows = {Settings_MidiOutPortCfg,        Settings_MidiThruPortCfg,       Settings_MidiInputFilter,
                         Settings_MidiOutputFilter,      Settings_MidiEncoderOutputType, Settings_MidiEncoderOutputConf,
                         Settings_MidiParamInputEnabled};
    face.midiSyncRows = {Settings_MidiSyncIn, Settings_MidiSyncOut, Settings_MidiProgramChangeIn,
                         Settings_MidiProgramChangeOut};
    face.optionRows = {Settings_Tempo, Settings_ActiveAtStart, Settings_AnalogIoMode, Settings_KnobMode};
    face.controlInputs[0] = {Settings_CtrlModeA,
                             Settings_CvZeroA,
                             Settings_CvMaxA,
                             Settings_FswDestA,
                             Processor::kControlInputValue,
                             Processor::kControlInputValue + 2,
                             kFootswitchBitA};
    face.controlInputs[1] = {Settings_CtrlModeB,
                             Settings_CvZeroB,
                             Settings_CvMaxB,
                             Settings_FswDestB,
                             Processor::kControlInputValue + 1,
                             Processor::kControlInputValue + 3,
                             kFootswitchBitB};
    face.makePresetPage = [&processor](SolvenarProcessorBase&, const SolvenarEditorFace& shown) {
        return std::make_unique<PresetEditor>(processor, shown);
    };
    return face;
}

juce::AudioProcessorEditor* createPluginEditor(SolvenarAudioProcessor& processor)
{
    return new SolvenarEditorWindow(processor, makeSolvenarEditorFace(processor));
}
} // namespace linqora::solvenar
