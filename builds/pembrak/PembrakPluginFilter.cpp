// The factory every format of the Pembrak's plug-in target calls.

#include "models/pembrak/model/WembelAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return linqora::pembrak::createPluginFilter();
}
