// The factory every format of the Torvasse's plug-in target calls: the
// Torvasse's processor. With no editor factory in its options it shows the
// processor's own stand-in editor.

#include "models/torvasse/model/TorvasseAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::torvasse::TorvasseProcessorOptions options;
    return linqora::torvasse::createPluginFilter(std::move(options));
}
