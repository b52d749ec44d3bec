// The factory every format of the Pembrak's plug-in target calls: the
// processor with the Pembrak editor window.

#include "models/pembrak/editor/PluginAudioProcessorEditor.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::pembrak::WembelProcessorOptions options;
    options.editorFactory = linqora::pembrak::createPluginEditor;
    return linqora::pembrak::createPluginFilter(std::move(options));
}
