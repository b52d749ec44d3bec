#pragma once

#include "editor/widgets/HasHue.h"
#include "editor/widgets/LabeledOnOffButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace linqora::widgets
{
// One option of a dotted list: a dot in the hue (bright while on or under the
// pointer, dim otherwise) and the caption to its right.
class DottedRadioGroupButton : public LabeledOnOffButton
{
public:
    explicit DottedRadioGroupButton(const juce::String& caption = {});

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
};

// A column of mutually exclusive options for a parameter with a handful of
// named values. A click selects its option (the selected one too) and sends
// a change message; setSelectedIndex shows a value from the unit silently,
// so that a panel never writes such a value back.
class DottedRadioButtonGroupSelector : public juce::Component,
                                       public HasHue,
                                       public juce::ChangeBroadcaster,
                                       public juce::SettableTooltipClient
{
public:
    struct ButtonConfig
    {
        std::string caption;
        std::string tooltip;
    };

    explicit DottedRadioButtonGroupSelector(std::vector<ButtonConfig> options = {});

    // Appends one option per configuration, in order; a click on the k-th of
    // this call selects index k.
    void addOptions(const std::vector<ButtonConfig>& options);

    // Silent: no change message. An index outside the list turns every
    // option off.
    void setSelectedIndex(int index);
    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getNumOptions() const noexcept { return static_cast<int>(optionButtons.size()); }
    // Null outside the list.
    DottedRadioGroupButton* getOption(int index) const;

    // Every option the full width and an equal share of the height, from the
    // top; what the division leaves stays empty at the bottom.
    void resized() override;

private:
    std::vector<std::unique_ptr<DottedRadioGroupButton>> optionButtons;
    int selectedIndex = 0;
};
} // namespace linqora::widgets
