/*
 * Creates panel controls already set up with their name or text, hue and click behaviour, each
 * returned as a unique_ptr so that the calling panel owns it and decides where it goes.
 */
#include "models/brennic/editor/panels/ControlFactories.h"

#include "editor/widgets/StockValueTexts.h"

namespace linqora::brennic
{
std::unique_ptr<widgets::ListKnob> makeListKnob(const juce::String& name, int maximumIndex)
{
    auto knob =
        std::make_unique<widgets::ListKnob>(name, maximumIndex, widgets::powerOfTwoText, widgets::valueGroupIcon);
    // The knob keeps no name of its own; the component's is what a panel and
    // a reader find it by.
    knob->setName(name);
    return knob;
}

std::unique_ptr<PolyConfig::PolyButton> makePolyButton(const juce::String& text)
{
    auto button = std::make_unique<PolyConfig::PolyButton>(text);
    button->setButtonText(text);
    button->hue = 9;
    button->setClickingTogglesState(true);
    // JUCE does not draw what lies behind an opaque component, so the button has to paint its
    // whole area.
    button->setOpaque(true);
    return button;
}

std::unique_ptr<widgets::VerticalSlider::ExtendedSlider> makeExtendedSlider()
{
    return std::make_unique<widgets::VerticalSlider::ExtendedSlider>();
}

std::unique_ptr<VoiceRouting::VoiceButton> makeVoiceButton(const juce::String& text)
{
    auto button = std::make_unique<VoiceRouting::VoiceButton>(text);
    button->setHue(9);
    button->setClickingTogglesState(true);
    // Opaque as the poly buttons are, with the same duty to fill its bounds.
    button->setOpaque(true);
    return button;
}
} // namespace linqora::brennic
