// The factory every form of the Solvenar's plug-in target calls: the
// Solvenar's processor, which opens the Solvenar editor window.

#include "models/solvenar/editor/window/SolvenarEditor.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::solvenar::SolvenarProcessorOptions options;
    options.editorFactory = linqora::solvenar::createPluginEditor;
    return linqora::solvenar::createPluginFilter(std::move(options));
}
