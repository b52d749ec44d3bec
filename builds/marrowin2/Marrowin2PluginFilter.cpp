// The factory every form of the Marrowin II's plug-in target calls: the
// Marrowin II's processor, which opens the Marrowin II editor window.

#include "models/marrowin2/editor/Marrowin2Editor.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::marrowin2::Marrowin2ProcessorOptions options;
    options.editorFactory = [](linqora::marrowin2::Marrowin2AudioProcessor& processor) {
        return linqora::marrowin2::createPluginEditor(processor);
    };
    return linqora::marrowin2::createPluginFilter(std::move(options));
}
