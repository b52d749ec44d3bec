// The factory every format of the Quillon's plug-in target calls: the
// Quillon's processor, which opens the Quillon editor window.

#include "models/quillon/editor/QuillonEditor.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::quillon::QuillonProcessorOptions options;
    options.editorFactory = [](linqora::quillon::QuillonAudioProcessor& processor) {
        return linqora::quillon::createPluginEditor(processor);
    };
    return linqora::quillon::createPluginFilter(std::move(options));
}
