// The factory every format of the Halvern's plug-in target calls: the
// Halvern's processor, which opens the Brennic editor window as the Halvern.

#include "builds/halvern/HalvernAudioProcessor.h"
#include "builds/halvern/HalvernEditor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::brennic::BrennicProcessorOptions options;
    options.editorFactory = &linqora::builds::createHalvernEditor;
    return linqora::builds::createPluginFilter(std::move(options));
}
