// The factory every form of the Quillon II's plug-in target calls: the
// Quillon II's processor, which opens the Quillon II editor window.

#include "models/quillon2/editor/Quillon2Editor.h"
#include "models/quillon2/model/Quillon2AudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::quillon2::Quillon2ProcessorOptions options;
    options.editorFactory = [](linqora::quillon2::Quillon2AudioProcessor& processor) {
        return linqora::quillon2::createPluginEditor(processor);
    };
    return linqora::quillon2::createPluginFilter(std::move(options));
}
