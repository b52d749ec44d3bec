#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

#include "editor/core/processor/PluginFilterFactory.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/Sound.h"
#include "models/solvenarfx/model/TableEntries.h"
#include "models/solvenarfx/model/data/ParameterTable.h"

namespace linqora::solvenarfx
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_SOLVENAR__FX_PRODUCT_TYPES}; }

SolvenarAudioProcessor::SolvenarAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                               std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                               std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                               Options options)
    : SolvenarProcessorBase(solvenarConfigFor<Solvenar::SolvenarInterface>(std::move(config), "Solvenar +FX"), pluginState,
                            std::move(preferences), std::move(deviceLink)),
      device(dynamic_cast<Solvenar::SolvenarInterface&>(*getModelInterface())),
      editorFactory(std::move(options.editorFactory))
{
    Solvenar::buildParameterMaps();
    adoptFrameDecoder(std::make_unique<solvenar::FrameDecoder<Block>>(
                          getPrivateDataQueue(), [this](const Block& block) { decodeRealtimeState(block); }),
                      options.startDecoderThread);
    // Group 0 of the preset, then its group 1; nothing of the settings.
    registerHostParameterPasses({{getSound(), -1, ""}, {getSettings(), -1, ""}});
}

SolvenarAudioProcessor::~SolvenarAudioProcessor()
{
    // Nothing a job or the decoder uses goes before they have ended.
    shutDown();
}

juce::AudioProcessorEditor* SolvenarAudioProcessor::createEditor()
{
    return editor_core::makeModelEditor(editorFactory, *this);
}

void SolvenarAudioProcessor::decodeRealtimeState(const Block& block)
{
    const float scale = getFadeValue();
    const auto publish = [&](int channel, float value) { publishTrace(channel, value * scale); };

    if (block.kind() == Block::kModulationKind)
    {
        for (int lfo = 0; lfo < Block::kLfos; ++lfo)
            lfoValues[static_cast<size_t>(lfo)] = block.word(Block::kLfoValueOffsets[lfo]);
        for (int lfo = 0; lfo < Block::kLfos; ++lfo)
            publish(kLfoTrace + lfo, block.word(Block::kLfoOutputOffsets[lfo]) / kFullScale);
        for (int pair = 0; pair < Block::kPairs; ++pair)
        {
            const auto slot = static_cast<uint8_t>(block.pairSlot(pair));
            if (slot != 0 && slot < kModulationSlots)
                getModulationStates().addValue(slot, block.pairAmount(pair) / kFullScale);
        }
    }
    else if (block.kind() == Block::kDynamicsKind)
    {
        bassSamples[0] = block.longWord(Block::kBassSampleOffsets[0]);
        bassSamples[1] = block.longWord(Block::kBassSampleOffsets[1]);
        gainReduction = block.word(Block::kGainReductionOffset);
        publish(kGateTrace, static_cast<float>(1.0 - block.longWord(Block::kGateOffset) / kGateScale));
    }

    statusBits = block.status();
    for (int input = 0; input < Block::kControlInputs; ++input)
        controlInputs[static_cast<size_t>(input)] =
            block.unsignedWord(Block::kControlInputOffset + 2 * static_cast<size_t>(input));
    publish(kEnvelopeTrace, block.word(Block::kEnvelopeOffset) / kFullScale);
    publish(kFollowerTrace, block.word(Block::kFollowerOffset) / kFullScale);
    // The trigger has a trace of its own: the gate's keeps the gate's levels.
    publish(kTriggerTrace, static_cast<float>(statusBits.load() & 1));
    getModulationStates().accumulate();
}

std::pair<float, float> SolvenarAudioProcessor::getModulationRange(int tableIndex)
{
    return modulationRangeOfSlot(Solvenar::presetWordOf(tableIndex));
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(SolvenarProcessorOptions options)
{
    return editor_core::makePluginFilter<SolvenarAudioProcessor>(
        getCompatibleProductTypes(), std::move(options),
        [](const std::set<int>& types) { return std::make_shared<SolvenarPluginState>(types); },
        SolvenarAudioProcessor::kProtocolVersion);
}
} // namespace linqora::solvenarfx
