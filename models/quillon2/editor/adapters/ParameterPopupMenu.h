#pragma once

// The right-click menu of every bound control of the second-generation
// editors: the parameter's name as a heading, "Reset to default value", and
// for a parameter that modulation sources can reach one submenu per source
// whose items make the parameter the destination of one of the source's
// slots. Items 1..n are the slots of the last showing, numbered across the
// sources in menu order, so an answer is read against the menu that gave it.
//
// The menu opens asynchronously through the shared components' runner
// (editor/components/panels/ParameterMenu.h: no modal loop); its answer is
// acted on only while the menu still exists. Message thread only.

#include "editor/components/header/GuiParameterIfc.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace linqora::quillon2
{
// A component for its lifetime guard and its mouse handling; it is never
// shown itself.
class ParameterPopupMenu : public juce::Component
{
public:
    static constexpr int kHeaderItem = 99998;
    static constexpr int kResetItem = 99999;

    // The parameter is not owned: the control's wrapper holds it for longer.
    explicit ParameterPopupMenu(editor_components::GuiParameterIfc& parameter);

    // Rebuilds the items and the slots behind them; shows nothing.
    void showMenu();
    const juce::PopupMenu& getMenu() const noexcept { return menu; }
    // Slot n - 1 belongs to item n.
    const std::vector<juce::Identifier>& getDestinations() const noexcept { return destinations; }

    // The reset writes the default (when the parameter has one) with no
    // source, so every listener hears it; a slot item assigns its slot; any
    // other id (0 for a dismissed menu) does nothing.
    void handleMenuResult(int itemId);

    // Rebuilds the menu and shows it through the runner; once an item is
    // chosen it is acted on and `done` hears the id, unless the menu has
    // gone by then.
    void showAndHandle(std::function<void(int)> done = {});

    // A right press shows the menu.
    void mouseDown(const juce::MouseEvent& event) override;

private:
    editor_components::GuiParameterIfc* const parameter;
    juce::PopupMenu menu;
    std::vector<juce::Identifier> destinations;
};

// Gives a control the menu of its parameter: it listens to the control's
// mouse presses, its children's included (a slider's modulation bar), and
// opens the menu for a right press that lands on the control. Not a listener
// of the parameter; the control's wrapper owns it and drops it before the
// control goes.
class ParameterPopupMenuAdapter : public juce::MouseListener
{
public:
    ParameterPopupMenuAdapter(juce::Component& target, editor_components::GuiParameterIfc& parameter);
    ~ParameterPopupMenuAdapter() override;

    ParameterPopupMenuAdapter(const ParameterPopupMenuAdapter&) = delete;
    ParameterPopupMenuAdapter& operator=(const ParameterPopupMenuAdapter&) = delete;

    // Only a right press inside the control's screen bounds (left and top
    // edges in, right and bottom out) opens the menu: while another
    // component holds the mouse, a press may be reported that lies
    // elsewhere.
    void mouseDown(const juce::MouseEvent& event) override;

    ParameterPopupMenu& getPopupMenu() noexcept { return popupMenu; }

private:
    juce::Component::SafePointer<juce::Component> target;
    ParameterPopupMenu popupMenu;
};
} // namespace linqora::quillon2
