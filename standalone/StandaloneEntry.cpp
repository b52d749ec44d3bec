// The standalone program's entry, compiled into each model's plug-in target,
// where the build names the model (JucePlugin_Name) and gives its processor
// factory (createPluginFilter). JUCE's standalone wrapper calls it from main.

#include "platform/audiodevice/VirtualAudioDevice.h"
#include "standalone/StandaloneFilterApp.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    linqora::vostrel::StandaloneFilterApp::Model model;
    model.name = JucePlugin_Name;
    model.holder.createProcessor = [] { return std::unique_ptr<juce::AudioProcessor>(createPluginFilter()); };
    // After the system's own device types: a machine without a sound card
    // still plays, into the virtual device's meter.
    auto bench = std::make_shared<linqora::audiodevice::VirtualAudioBench>();
    model.holder.extraDeviceTypes = [bench](juce::OwnedArray<juce::AudioIODeviceType>& types) {
        types.add(new linqora::audiodevice::VirtualAudioDeviceType(bench));
    };
    return new linqora::vostrel::StandaloneFilterApp(std::move(model));
}
