// The factory every format of the Torvasse's plug-in target calls: the
// Torvasse's processor, whose editor is the processor's own until the
// factory below names the Torvasse editor window.

#include "models/torvasse/model/TorvasseAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::torvasse::TorvasseProcessorOptions options;
    return linqora::torvasse::createPluginFilter(std::move(options));
}
