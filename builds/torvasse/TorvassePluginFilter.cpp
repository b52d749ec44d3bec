// The factory every format of the Torvasse's plug-in target calls: the
// Torvasse's processor, which opens the Torvasse editor window.

#include "models/torvasse/editor/TorvasseEditor.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::torvasse::TorvasseProcessorOptions options;
    options.editorFactory = linqora::torvasse::createPluginEditor;
    return linqora::torvasse::createPluginFilter(std::move(options));
}
