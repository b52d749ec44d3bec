/*
 * Builds the description of this model that the shared Solvenar window draws from: constants,
 * pointers to the processor's data objects, and callbacks for value texts, live words and the
 * preset page. The window asks for live words by index, and liveWord turns that index into a
 * status or input-level read. The face owns none of this data, so the processor has to outlive it
 * and the window.
 */
#include "models/solvenarfx/editor/window/SolvenarFxEditor.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/solvenar/editor/shared/SolvenarLogoMark.h"
#include "models/solvenarfx/editor/PresetEditor.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/Sound.h"
#include "models/solvenarfx/model/data/ParameterTable.h"

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// What a combo box's value text may take.
constexpr uint64_t kValueTextLength = 20;
// The live words the settings page reads: the status bits, then the four
// control-input levels (CV A, CV B, expression A, expression B).
enum LiveWord : int
{
    kStatusWord = 0,
    kControlInputWord = 1,
    kLiveWords = kControlInputWord + SolvenarAudioProcessor::Block::kControlInputs,
};

juce::String tableText(const SolvenarDataObject& data, const juce::Identifier& id, int value)
{
    const auto info = data.getParameterInfo(id);
    if (! info)
        return {};
    // The table's texts are in the unit's single-byte characters.
    return editor_core::fromDeviceCharacterSet(
        Solvenar::getParameter(info->logicalNumber).valueToText(value, kValueTextLength));
}

int16_t liveWord(const SolvenarAudioProcessor& processor, int index)
{
    if (index == kStatusWord)
        return processor.getStatusBits();
    // Index 4, for example, becomes input level 3, expression B.
    if (index >= kControlInputWord && index < kLiveWords)
        return static_cast<int16_t>(processor.getControlInputLevel(index - kControlInputWord));
    return 0;
}
} // namespace

SolvenarEditorFace makeSolvenarFxEditorFace(SolvenarAudioProcessor& processor)
{
    SolvenarEditorFace face;
    face.modelName = kSolvenarFxModelName;
    face.accentColour = kSolvenarFxAccent;
    face.productTypes = getCompatibleProductTypes();
    face.makeLogoMark = &makeSolvenarLogoMark;
    face.snapshotName = kSolvenarFxSnapshotName;
    // These pointers and the lambdas below refer into the processor; nothing is copied.
    face.sound = &processor.getSound();
    face.settings = &processor.getSettings();
    face.presetPool = &processor.getSolvenarInterface().getPresetPool();
    face.valueText = &tableText;
    face.realtimeWord = [&processor](int index) { return liveWord(processor, index); };
    face.statusWord = kStatusWord;
    setFamilySettingsRows(face);
    // Both CV words come before both expression words, so input A reads words 1 and 3, and input B
    // reads 2 and 4.
    face.controlInputs[0].cvWord = kControlInputWord;
    face.controlInputs[0].expressionWord = kControlInputWord + 2;
    face.controlInputs[1].cvWord = kControlInputWord + 1;
    face.controlInputs[1].expressionWord = kControlInputWord + 3;
    // The base-class argument is ignored, because PresetEditor is built on the concrete processor
    // captured here.
    face.makePresetPage = [&processor](SolvenarProcessorBase&, const SolvenarEditorFace& shown) {
        return std::make_unique<PresetEditor>(processor, shown);
    };
    return face;
}

juce::AudioProcessorEditor* createPluginEditor(SolvenarAudioProcessor& processor)
{
    return new SolvenarEditorWindow(processor, makeSolvenarFxEditorFace(processor));
}
} // namespace linqora::solvenarfx
