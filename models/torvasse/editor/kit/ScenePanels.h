#pragma once

// The kit tab's scene and performance macro panels: twelve grid buttons, each
// with an edit toggle in its corner, a table of the assignments of the scene
// (macro) being edited, or of all while none is, and "Clear All" and "Add
// Empty". A scene button makes its scene the active one (one at most); a
// performance button's slider sets its macro's value. Edits of the lists go
// into the kit's setup and the whole setup goes to the unit.
//
// "Add Empty" is offered while a scene (macro) is being edited and the kit's
// record still has room: the unit takes 48 assignments, and one more would
// show here, never reach the unit and vanish at the next read.
//
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/BaseSlider.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/editor/tables/SetupTables.h"
#include "models/torvasse/editor/widgets/Buttons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;
namespace Torvasse
{
class Kit;
class AssignmentSetup;
} // namespace Torvasse

// What both panels share: the edit toggles, the two commands, the table and
// the layout around a grid of twelve.
class AssignmentPanel : public vostrel::Panel,
                        public editor_core::MachineDataObject::Listener<int>,
                        public foundation::SafeChangeListener
{
public:
    static constexpr int kSetups = 12;
    static constexpr int kMaxAssignments = 48;
    static constexpr int kRightColumn = 302;
    static constexpr int kCommandWidth = 80;
    static constexpr int kEditSize = 28;

    ~AssignmentPanel() override;

    // The edited index 0..11, or -1 while no edit toggle is on.
    int editedIndex() const;
    // On while one scene (macro) is edited and the setup has room.
    void updateAddEmpty();

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void resized() override;

    std::vector<std::unique_ptr<EditButton>> editButtons;
    widgets::ActionButton clearAllButton;
    widgets::ActionButton addEmptyButton;

protected:
    AssignmentPanel(TorvasseAudioProcessor& processor, Torvasse::AssignmentSetup& setup, AssignmentTable& table,
                    const juce::String& clearTip, const juce::String& addTip, const juce::String& editTip);

    // The grid buttons, 1..12 in order, and the grid's area for the panel's
    // inner width and height.
    virtual juce::Component& gridButton(int index) = 0;
    virtual juce::Rectangle<int> gridArea(int width, int height) const = 0;
    // Sends the whole setup to the unit.
    virtual bool transmit() = 0;
    // Puts edit toggle `index` on the panel, over its grid button when that
    // came first.
    void showEditButton(int index);

    Torvasse::Kit* const kit;

private:
    void editClicked(int index);
    void clearAll();
    void addEmpty();

    Torvasse::AssignmentSetup& setup;
    AssignmentTable& table;
};

class ScenePanel : public AssignmentPanel
{
public:
    explicit ScenePanel(TorvasseAudioProcessor& processor);
    ~ScenePanel() override;

    void bindParameters();
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;

    SceneTable sceneTable;
    std::vector<std::unique_ptr<SceneButton>> sceneButtons;
    juce::Identifier activeSceneId;

protected:
    juce::Component& gridButton(int index) override { return *sceneButtons[static_cast<size_t>(index)]; }
    juce::Rectangle<int> gridArea(int width, int height) const override { return {8, 8, width, height}; }
    bool transmit() override;

private:
    void sceneClicked(int index);
};

class PerformancePanel : public AssignmentPanel
{
public:
    // One macro control: a vertical slider of its value 0..127.
    class PerformanceButton : public juce::Component,
                              public juce::SettableTooltipClient,
                              public editor_core::MachineDataObject::Listener<int>
    {
    public:
        static constexpr int kBackgroundColourId = 0x23A9338;

        class PerformanceSlider : public juce::Slider, public widgets::MouseWheelValueChangeEnabler
        {
        public:
            PerformanceSlider();
            void paint(juce::Graphics& g) override;
            void setMouseWheelChangesValue(bool enabled) override;
        };

        explicit PerformanceButton(TorvasseAudioProcessor& processor);

        void bindParameters(const juce::Identifier& id);
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;

        void paint(juce::Graphics& g) override;
        void resized() override;

        PerformanceSlider slider;
        juce::Identifier valueId;
    };

    explicit PerformancePanel(TorvasseAudioProcessor& processor);
    ~PerformancePanel() override;

    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;

    std::vector<std::unique_ptr<PerformanceButton>> performanceButtons;
    PerformanceTable performanceTable;

protected:
    juce::Component& gridButton(int index) override { return *performanceButtons[static_cast<size_t>(index)]; }
    juce::Rectangle<int> gridArea(int width, int height) const override { return {6, 5, width + 6, height + 6}; }
    bool transmit() override;
};
} // namespace linqora::torvasse
