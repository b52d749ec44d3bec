// The factory every form of the Marrowin's plug-in target calls: the
// Marrowin's processor, which opens the Marrowin editor window.

#include "models/marrowin/editor/MarrowinEditor.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::marrowin::MarrowinProcessorOptions options;
    options.editorFactory = [](linqora::marrowin::MarrowinAudioProcessor& processor) {
        return linqora::marrowin::createPluginEditor(processor);
    };
    return linqora::marrowin::createPluginFilter(std::move(options));
}
