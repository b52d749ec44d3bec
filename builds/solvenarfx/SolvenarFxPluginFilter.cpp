// The factory every form of the Solvenar +FX's plug-in target calls: the
// Solvenar +FX's processor, which opens the +FX editor window.

#include "models/solvenarfx/editor/window/SolvenarFxEditor.h"
#include "models/solvenarfx/model/SolvenarAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    linqora::solvenarfx::SolvenarProcessorOptions options;
    options.editorFactory = linqora::solvenarfx::createPluginEditor;
    return linqora::solvenarfx::createPluginFilter(std::move(options));
}
