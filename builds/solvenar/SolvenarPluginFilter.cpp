// The factory every form of the Solvenar's plug-in target calls: the
// Solvenar's processor.

#include "models/solvenar/model/SolvenarAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return linqora::solvenar::createPluginFilter();
}
