#pragma once

// What every Brennic sound panel does alike, on the shared parameter panel:
// it edits one data object (a track's sound or the CV track); its knobs are
// compact, turn as the user's mouse-wheel preference says and light up when
// the unit moves them; and a right click on one of its controls opens the
// modulation menu of that control's parameter, whose slots then point at the
// parameter's group index, "Reset to default" writing the parameter's
// default. Until its binding step no menu opens. Message thread only.

#include "editor/components/panels/ParameterPanel.h"
#include "editor/widgets/BaseKnob.h"
#include "models/brennic/editor/panels/ModulationPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace linqora::brennic
{
class BrennicAudioProcessor;

class SoundPanel : public editor_components::ParameterPanel
{
public:
    // The highest hue with a colour of its own.
    static constexpr int kLastHue = 17;

    // page and sources: the modulation menu's target page (1..4 a track's
    // sound, 6 the CV track) and the sources it offers.
    SoundPanel(BrennicAudioProcessor& processor, editor_core::MachineDataObject& data,
               ModulationPopupMenu::TargetPage page, int sources);

    // A right press on a control of the menu order opens its parameter's menu.
    void mouseDown(const juce::MouseEvent& event) override;
    // The parameter whose menu a right press opens: the first control of the
    // menu order under it; none where no control is or its parameter is unbound.
    virtual juce::Identifier parameterUnder(const juce::MouseEvent& event) const;
    // The parameter "Reset to default" resets in the menu of this one.
    virtual juce::Identifier resetTarget(const juce::Identifier& id) const { return id; }
    // "Reset to default" chosen in the menu of this parameter: the reset
    // target takes its stored default.
    virtual void resetParameter(const juce::Identifier& id);
    void timerCallback() override;

    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }

    static int toStored(int shown) { return shown << kShift; }

protected:
    // The controls a right click may hit, in the panel's order, each with its
    // parameter (read at the click, so that binding later is seen).
    using MenuOrder = std::vector<std::pair<juce::Component*, const juce::Identifier*>>;
    void setMenuOrder(MenuOrder order) { menuOrder = std::move(order); }
    // The knobs whose change light fades on the timer.
    void setHighlighted(std::vector<widgets::BaseKnob*> knobs) { highlighted = std::move(knobs); }
    // After setHighlighted: the timer runs only where a knob fades.
    void startListening() { ParameterPanel::startListening(! highlighted.empty()); }

    // Shown, compact, with its tooltip, turned by the wheel as the user's
    // preference says.
    void addKnob(widgets::BaseKnob& knob, const juce::String& tooltip);

    // The hue's darkest colour, which fills the panels' backdrops.
    juce::Colour backdropColour();
    // The user's preference whether the mouse wheel turns the controls.
    juce::Value& wheelSetting() noexcept { return wheel; }

    ModulationPopupMenu menu;

private:
    juce::Value& wheel;
    MenuOrder menuOrder;
    std::vector<widgets::BaseKnob*> highlighted;
};
} // namespace linqora::brennic
