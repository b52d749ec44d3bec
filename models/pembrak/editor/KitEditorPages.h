#pragma once

// The pages of the kit editor's fourteen tabs, made in one place so that the
// kit editor does not depend on how each page is built: twelve track pages,
// the analog FX block and the effects.

#include "models/pembrak/model/WembelAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::pembrak
{
struct KitEditorPages
{
    static constexpr int kProcessingTab = 12;
    static constexpr int kEffectsTab = 13;
    static constexpr int kTabs = 14;

    // The caption of tab `index`: "TRK 1" .. "TRK 12", "ANALOG FX BLOCK", "EFFECTS".
    static juce::String caption(int index);

    // Makes the page of tab `index` (0..13). Empty: the build's own pages.
    using Factory = std::function<std::unique_ptr<juce::Component>(WembelAudioProcessor&, int index)>;

    // The build's own pages: the track tabs, the analog FX block and the
    // effects (an index outside 0..13 gets a plain page named after it).
    static std::unique_ptr<juce::Component> makeDefaultPage(WembelAudioProcessor& processor, int index);
};

// A page that is only its tab's name (drawn dimly in its middle).
class NamedPlaceholderPage : public juce::Component
{
public:
    explicit NamedPlaceholderPage(const juce::String& name);
    void paint(juce::Graphics& g) override;
};
} // namespace linqora::pembrak
