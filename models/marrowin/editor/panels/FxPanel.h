#pragma once

// The "FX" section of a Marrowin track tab: the sound's overdrive in a filled
// area and its delay, reverb and chorus sends beside it, each with the
// standard slider binding (value, change highlight, live modulation, the
// parameter menu). Bound once by its owner. Message thread only.

#include "models/brennic/widgets/ConeSlider.h"
#include "models/quillon2/editor/adapters/BindingRecipes.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::marrowin
{
class FxPanel : public vostrel::Panel
{
public:
    using Handle = std::shared_ptr<editor_components::GuiParameterIfc>;

    static constexpr int kInset = 8;
    static constexpr int kSendsWidth = 185;

    FxPanel();

    void bindParameters(Handle delaySend, Handle reverbSend, Handle chorusSend, Handle overdrive);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void setHue(int newHue) override;

    juce::Rectangle<int> getFillArea() const noexcept { return fillArea; }

    widgets::SmallLabel overdriveLabel;
    editor_components::Adaptable<widgets::OverdriveSlider> overdriveSlider;
    widgets::SmallLabel delaySendLabel;
    editor_components::Adaptable<widgets::CircleSlider> delaySendSlider;
    widgets::SmallLabel reverbSendLabel;
    editor_components::Adaptable<widgets::CubeSlider> reverbSendSlider;
    widgets::SmallLabel chorusSendLabel;
    editor_components::Adaptable<brennic::ConeSlider> chorusSendSlider;

private:
    juce::Rectangle<int> fillArea;
};
} // namespace linqora::marrowin
