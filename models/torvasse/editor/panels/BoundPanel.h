#pragma once

// What the Torvasse's hand-written parameter panels share: the data object
// they edit and listen to, the right-click parameter menu (the first control
// in the panel's order under the click opens its parameter's menu, and
// "Reset to default value" writes the stored default), the 33 ms timer that
// fades the controls' change glow over 30 ticks, and the set-up of controls
// and captions. Each panel fills its identifiers in bindParameters; until
// then the menu finds no parameter and writes go nowhere. Message thread only.

#include "editor/components/panels/ParameterPanel.h"
#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/VerticalSlider.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

class BoundPanel : public editor_components::ParameterPanel
{
public:
    // A control and the slot of the identifier its right click offers.
    using MenuPair = std::pair<juce::Component*, const juce::Identifier*>;

    // offersLfo: whether the menu offers the parameter as an LFO destination.
    BoundPanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& data, int track, bool offersLfo);

    void mouseDown(const juce::MouseEvent& event) override;
    void timerCallback() override;

    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }

protected:
    // Shown, with its tooltip, turned by the wheel as the user's preference says.
    void addKnob(widgets::BaseKnob& knob, const juce::String& tooltip);
    void addSlider(widgets::VerticalSlider& slider, const juce::String& tooltip);
    // The right-click order, first hit wins; the glowing controls.
    void setMenuOrder(std::vector<MenuPair> pairs) { menuOrder = std::move(pairs); }
    void setGlowing(std::vector<widgets::BaseKnob*> knobs, std::vector<widgets::VerticalSlider*> sliders = {});

    // A fader the unit moved: it glows when the value changed.
    static void showFromModel(widgets::VerticalSlider& slider, int value);
    // A fader the user moved: relit, then its value written shifted by 8.
    void writeFromUser(widgets::VerticalSlider& slider, const juce::Identifier& id);

    // A band graph's lower edge follows the high-pass, its width the low-pass;
    // a drag of either handle writes both, the width clamped to 0..127.
    static void placeLowerEdge(widgets::BPFilter& graph, int value);
    static void setBandWidth(widgets::BPFilter& graph, int value);
    void takeBandDrag(widgets::BPFilter& graph, widgets::BaseKnob& highPass, const juce::Identifier& highPassId,
                      widgets::BaseKnob& lowPass, const juce::Identifier& lowPassId);

    // A column of caption (20 high) and knob (at most 54) pairs with 14
    // between them; a caption may stick out by `spread` on both sides.
    struct Cell
    {
        juce::Label* caption;
        juce::Component* knob;
        int spread = 0;
    };
    static void stackKnobs(juce::Rectangle<int> column, std::initializer_list<Cell> cells);
    // A graph in its room: 8 in from the left, right and top, 12 from the bottom.
    static juce::Rectangle<int> graphIn(juce::Rectangle<int> room);

    // The panel's backdrop behind each graph, in the hue's darkest colour.
    void fillAround(juce::Graphics& g, std::initializer_list<const juce::Component*> graphs, int dx, int dy);

    ModulationPopupMenu menu;

private:
    juce::Value& wheel;
    std::vector<MenuPair> menuOrder;
    std::vector<widgets::BaseKnob*> glowingKnobs;
    std::vector<widgets::VerticalSlider*> glowingSliders;
};
} // namespace linqora::torvasse
