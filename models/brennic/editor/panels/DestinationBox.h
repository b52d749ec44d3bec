#pragma once

// The boxes that show and set where a Brennic modulation source points: a
// button with the target parameter's name which, clicked, offers "None" and
// the categories of parameters this kind of source may reach, one submenu
// each, and writes the choice into the destination parameter as the
// target's group index << 8. `DestinationBox` edits a destination of a
// sound, the FX or the CV track and lists that object's parameters;
// `PerformanceDestinationBox` edits a performance macro's slot, which the kit
// holds, and lists the parameters of the track its page names.
//
// The menu opens after the click's mouse event is over (a posted call that a
// box deleted meanwhile never runs), through the shared components' runner.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "models/brennic/model/BrennicDataObject.h"
#include "models/brennic/widgets/SelectorButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::brennic
{
namespace Brennic
{
class Kit;
}

// What both boxes share: the button, the click, the menu and its answer.
class DestinationMenuBox : public juce::Component,
                           public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                           public juce::SettableTooltipClient
{
public:
    static constexpr int kAutoRepeatMs = 300;

    // Watches the new destination parameter; its value shows at the next
    // update tick, and at once where the data object has it.
    void setDestination(const juce::Identifier& id);
    const juce::Identifier& getDestination() const noexcept { return destination; }

    // 0..3 a synth track's sound, 4 the FX track, 5 the CV track.
    void setPage(int newPage) noexcept { page = newPage; }
    int getPage() const noexcept { return page; }
    // The kind of source, which chooses the categories offered (0..12).
    void setSourceType(int type) noexcept { sourceType = type; }
    int getSourceType() const noexcept { return sourceType; }
    bool isMenuActive() const noexcept { return menuActive; }

    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;

    // Builds the menu and shows it; the answer is applied once it comes.
    void showDestinationMenu();

    ButtonWithArrow button;

protected:
    DestinationMenuBox(editor_core::MachineDataUpdateTimer::Provider& processor, editor_core::MachineDataObject& data,
                       const juce::Identifier& destination);

    // The object whose parameters are listed and named.
    virtual BrennicDataObject& getNamingObject() const = 0;
    // A target of group index `groupIndex` was chosen (not "None").
    virtual void targetChosen(int /*groupIndex*/) {}
    // The menu has gone, whatever was chosen.
    virtual void menuClosed() {}

    // Names the target of group index `groupIndex` on the button; false, and
    // the text kept, when no parameter of the naming object has it.
    bool showTarget(int groupIndex);
    void addCategorySubmenu(juce::PopupMenu& menu, const juce::String& title, const std::vector<juce::Identifier>& ids,
                            int current) const;

    editor_core::MachineDataObject& data;

private:
    void menuReturned(int result, int none);

    juce::Identifier destination;
    int page = 0;
    int sourceType = 0;
    bool menuActive = false;
};

class DestinationBox : public DestinationMenuBox
{
public:
    // The object holds the destination parameter and names its targets.
    DestinationBox(editor_core::MachineDataUpdateTimer::Provider& processor, BrennicDataObject& data,
                   const juce::Identifier& destination);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

protected:
    BrennicDataObject& getNamingObject() const override { return object; }

private:
    BrennicDataObject& object;
};

class PerformanceDestinationBox : public DestinationMenuBox
{
public:
    // "Sound_Lfo1Dest1", page 0 and source type 4 until its owner says more.
    PerformanceDestinationBox(editor_core::MachineDataUpdateTimer::Provider& processor, Brennic::Kit& kit);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    // Page 4 the FX object, 5 the CV object, any other the sound of that
    // track (clamped to the kit's sounds).
    BrennicDataObject& getTargetObject() const;
    // Names the chosen group index in the target object, when it has it.
    void updateButtonText();
    int getChosenGroupIndex() const noexcept { return chosenGroupIndex; }

protected:
    BrennicDataObject& getNamingObject() const override { return getTargetObject(); }
    void targetChosen(int groupIndex) override { chosenGroupIndex = groupIndex; }
    void menuClosed() override { repaint(); }

private:
    Brennic::Kit& kit;
    int chosenGroupIndex = -1;
};
} // namespace linqora::brennic
