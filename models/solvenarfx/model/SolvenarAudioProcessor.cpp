/*
 * Joins the family's processor base to the +FX's device object, realtime receiver and editor. The
 * constructor builds the parameter maps, adopts a frame decoder whose blocks come back to
 * decodeRealtimeState, and registers the host parameters. Each decoded block then passes through
 * the receiver, which hands its trace samples back to publishTrace. createPluginFilter puts such a
 * processor together for the build's product types.
 */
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

// device is a reference into the model interface the base holds, not a second object. The
// reference cast throws std::bad_cast if that model is of another type, so construction stops
// there.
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
    // The callback holds a bare this and may run once the decoder thread starts; receiver, being a
    // member, is already built by then.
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
    // The fade is read once per block, so all trace samples of one block share one scale.
    receiver.processBlock(block, getFadeValue(),
                          [this](int channel, float sample) { publishTrace(channel, sample); });
}

std::pair<float, float> SolvenarAudioProcessor::getModulationRange(int tableIndex)
{
    // The preset word serves as the slot number.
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
