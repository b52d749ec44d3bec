// The factory every format of the Brennic's plug-in target calls: the
// Brennic's processor, which opens the Brennic editor window.

#include "models/brennic/editor/BrennicEditor.h"
#include "models/brennic/model/BrennicAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::brennic::BrennicProcessorOptions options;
    options.editorFactory = [](linqora::brennic::BrennicAudioProcessor& processor) {
        return linqora::brennic::createPluginEditor(processor);
    };
    return linqora::brennic::createPluginFilter(std::move(options));
}
