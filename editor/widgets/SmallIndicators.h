#pragma once

#include "editor/widgets/CustomComboBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The "None" entry of a panel's popup menus: the word in the italic cut, or
// in bold white when it stands for the current choice. The panel adds it with
// addCustomItem (itemId, component, no sub-menu, "None"). Added without a
// title, it gives a combo box the word to show.
class ItalicComponent : public juce::PopupMenu::CustomComponent, public juce::CustomComboBox::ItemTextSource
{
public:
    ItalicComponent() : juce::PopupMenu::CustomComponent(true) {}

    juce::String getShownText() const override { return "None"; }
    juce::String getSecondaryText() const override { return {}; }

    void getIdealSize(int& idealWidth, int& idealHeight) override;
    void paint(juce::Graphics& g) override;

    bool isCurrent = false;
};

// A round status lamp: state 0 a grey ring, 1 to 4 a filled disc in the
// colour of 0x2091239 + state, any other state only the background.
class Led : public juce::Component, public juce::SettableTooltipClient
{
public:
    enum ColourIds
    {
        ringColourId = 0x2091239,
        onColourId = 0x209123a,
        waitingColourId = 0x209123b,
        warningColourId = 0x209123c,
        errorColourId = 0x209123d,
    };

    void paint(juce::Graphics& g) override;
    void resized() override {}

    int state = 1;
    juce::Colour backgroundColour{0xff1e1e1e};
};

// An embedded picture (SVG or an image format JUCE reads), fitted into the
// bounds by `placement` (juce::RectanglePlacement flags, centred by default).
// Data that is no picture leaves it empty: it then paints nothing.
class SvgIcon : public juce::Component, public juce::SettableTooltipClient
{
public:
    SvgIcon(const void* data, size_t size);

    void paint(juce::Graphics& g) override;

    int placement = juce::RectanglePlacement::centred;
    std::unique_ptr<juce::Drawable> drawable;
};
} // namespace linqora::widgets
