/*
 * Joins the Solvenar's device interface, its frame decoder and its editor to the shared processor
 * base. The decoder cuts frames from the base's private data queue and calls back into
 * handleRealtimeFrame, which lets the receiver store them and returns the trace samples to the
 * base for publishing. The editor later fetches modulation ranges by table index.
 */
#include "models/solvenar/model/SolvenarAudioProcessor.h"

#include "editor/core/processor/PluginFilterFactory.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/ParameterTable.h"

namespace linqora::solvenar
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_SOLVENAR_PRODUCT_TYPES}; }

// The base builds the model interface from the config's factory, so it exists by the time device
// is bound. The cast is to a reference: a model interface of another type throws std::bad_cast
// instead of leaving a null.
SolvenarAudioProcessor::SolvenarAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                               std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                               std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                               Options options)
    : SolvenarProcessorBase(solvenarConfigFor<Solvenar::SolvenarInterface>(std::move(config), "Solvenar"), pluginState,
                            std::move(preferences), std::move(deviceLink)),
      device(dynamic_cast<Solvenar::SolvenarInterface&>(*getModelInterface())),
      editorFactory(std::move(options.editorFactory))
{
    // Done in the body, when receiver is already built, because the callback uses it through this.
    adoptFrameDecoder(std::make_unique<FrameDecoder<Frame>>(getPrivateDataQueue(),
                                                            [this](const Frame& frame) { handleRealtimeFrame(frame); }),
                      options.startDecoderThread);
    // Every Solvenar parameter is in pass 0: the preset's 34 automatable
    // values, and nothing of the settings.
    registerHostParameterPasses({{getSound(), -1, ""}, {getSettings(), -1, ""}});
}

// Called here and not left to the base's destructor, since receiver and editorFactory are
// destroyed before that runs.
SolvenarAudioProcessor::~SolvenarAudioProcessor()
{
    // Nothing a job or the decoder uses goes before they have ended.
    shutDown();
}

juce::AudioProcessorEditor* SolvenarAudioProcessor::createEditor()
{
    return editor_core::makeModelEditor(editorFactory, *this);
}

void SolvenarAudioProcessor::handleRealtimeFrame(const Frame& frame)
{
    // The fade is read once per frame, so the four traces of one frame share the same factor.
    receiver.processFrame(frame, getFadeValue(),
                          [this](int channel, float sample) { publishTrace(channel, sample); });
}

std::pair<float, float> SolvenarAudioProcessor::getModulationRange(int tableIndex)
{
    // The table index gives a device number, and that number is the slot under which addReports
    // files the amounts.
    return modulationRangeOfSlot(Solvenar::getParameter(tableIndex).getDeviceNumber());
}

// --- the factory ---------------------------------------------------------------------

juce::AudioProcessor* createPluginFilter(SolvenarProcessorOptions options)
{
    return editor_core::makePluginFilter<SolvenarAudioProcessor>(
        getCompatibleProductTypes(), std::move(options),
        [](const std::set<int>& types) { return std::make_shared<SolvenarPluginState>(types); });
}
} // namespace linqora::solvenar
