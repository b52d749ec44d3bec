#include "models/solvenar/model/SolvenarAudioProcessor.h"

#include "editor/core/processor/PluginFilterFactory.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/ParameterTable.h"

namespace linqora::solvenar
{
// The build sets the types from the deliverable's identity row (builds/identities).
std::set<int> getCompatibleProductTypes() { return {LINQORA_SOLVENAR_PRODUCT_TYPES}; }

SolvenarAudioProcessor::SolvenarAudioProcessor(Config config, std::shared_ptr<editor_core::PluginState> pluginState,
                                               std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                                               std::unique_ptr<editor_core::ProcessorDeviceLink> deviceLink,
                                               Options options)
    : SolvenarProcessorBase(solvenarConfigFor<Solvenar::SolvenarInterface>(std::move(config), "Solvenar"), pluginState,
                            std::move(preferences), std::move(deviceLink)),
      device(dynamic_cast<Solvenar::SolvenarInterface&>(*getModelInterface())),
      editorFactory(std::move(options.editorFactory))
{
    adoptFrameDecoder(std::make_unique<FrameDecoder<Frame>>(getPrivateDataQueue(),
                                                            [this](const Frame& frame) { handleRealtimeFrame(frame); }),
                      options.startDecoderThread);
    // Every Solvenar parameter is in pass 0: the preset's 34 automatable
    // values, and nothing of the settings.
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

void SolvenarAudioProcessor::handleRealtimeFrame(const Frame& frame)
{
    // A gap in the unit's count only resynchronises ours.
    frameCounter.store(frame.counter());

    realtimeValues[kFollowerValue] = frame.word(Frame::kFollowerOffset);
    realtimeValues[kEnvelopeValue] = frame.word(Frame::kEnvelopeOffset);
    realtimeValues[kLfoValue] = frame.word(Frame::kLfoValueOffset);
    realtimeValues[kStatusValue] = frame.status();
    for (size_t spare = 0; spare < std::size(Frame::kSpareOffsets); ++spare)
        realtimeValues[kSpareValue + spare] = frame.word(Frame::kSpareOffsets[spare]);
    for (int input = 0; input < Frame::kControlInputs; ++input)
        realtimeValues[static_cast<size_t>(kControlInputValue + input)] =
            frame.word(Frame::kControlInputOffset + 2 * static_cast<size_t>(input));

    const float fade = getFadeValue();
    const float traces[] = {
        frame.word(Frame::kEnvelopeOffset) / kFullScale * fade,
        frame.word(Frame::kFollowerOffset) / kFullScale * fade,
        static_cast<float>(frame.status() & 1) * fade,
        frame.word(Frame::kLfoOutputOffset) / kFullScale * fade,
    };
    for (int channel = 0; channel < static_cast<int>(std::size(traces)); ++channel)
        publishTrace(channel, traces[channel]);

    for (int report = 0; report < Frame::kReports; ++report)
    {
        const int slot = frame.reportDeviceNumber(report);
        if (slot >= 1 && slot < kModulationSlots)
            getModulationStates().addValue(slot, frame.reportAmount(report) / kFullScale);
    }
    getModulationStates().accumulate();
}

std::pair<float, float> SolvenarAudioProcessor::getModulationRange(int tableIndex)
{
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
