// The factory every form of the Solvenar +FX's plug-in target calls: the
// Solvenar +FX's processor.

#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::solvenarfx::SolvenarProcessorOptions options;
    // The +FX editor window goes here: options.editorFactory = linqora::solvenarfx::createPluginEditor;
    return linqora::solvenarfx::createPluginFilter(std::move(options));
}
