#pragma once

// The strip along the top of a Solvenar preset page: the current preset
// (and the unit's stored presets to load, in sub-menus of 32 slots), its
// name editor, "Save ..." into a slot chosen from a menu, "Clear",
// "Rename", the unit's "Active" switch, the input trim knob, the channel
// processing mode and the input and output level meters. The name lives in
// the preset, the active slot and switch in the settings, the trim and the
// mode in the plug-in state; the stored names come from the preset pool.
//
// Threads: message thread; the meters take their samples on the sample
// publisher's thread.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextEntry.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/solvenar/editor/shared/SolvenarEditorFace.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::solvenar
{
class PresetNamePanel : public vostrel::Panel,
                        public editor_core::MachineDataObject::Listener<juce::String>,
                        public juce::Label::Listener,
                        public foundation::SafeChangeListener
{
public:
    static constexpr int kCurrentPresetId = 99;
    static constexpr int kFirstSlotId = 100;
    static constexpr int kSlotsPerMenu = 32;
    static constexpr int kDismissed = 0;
    static constexpr int kNoChoice = 999;
    static constexpr int kNoSlot = -1;
    // No slot of the pool: nothing ticked.
    static constexpr int kNoTick = -2;
    static constexpr int kPanelHue = 9;
    static constexpr int kMeterHue = 4;
    static constexpr int kLeftGroupWidth = 630;
    static constexpr int kRightGroupStart = 60;
    static constexpr int kRowHeight = 24;
    static constexpr int kMenuItemHeight = 22;
    static constexpr double kTrimRange = 12.0;
    static constexpr double kTrimStep = 0.1;

    PresetNamePanel(SolvenarProcessorBase& processor, const SolvenarEditorFace& face);
    ~PresetNamePanel() override;

    void resized() override;
    // A click on a meter pair's child starts both peaks afresh.
    void mouseUp(const juce::MouseEvent& e) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id,
                      juce::String text) override;
    void labelTextChanged(juce::Label* label) override;
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    void updatePresetList();
    // The save menu, through the menu runner; the chosen slot stores the
    // current preset.
    void showSaveMenu();
    void toggleNameEditor();
    // The preset list's menu, the active slot (and its sub-menu) ticked in
    // the save menu.
    juce::PopupMenu makeSlotMenus(int tickedSlot) const;
    void addSlotMenus(juce::PopupMenu& menu, int tickedSlot) const;

    widgets::SmallLabel presetCaption{"PRESET"};
    juce::ComboBox presetBox;
    widgets::LabelNameEditor nameEditor;
    widgets::ActionButton saveButton{"Save ...", "Click on this button to save your preset."};
    widgets::ActionButton clearButton{"Clear", "Click on this button to reset the preset."};
    widgets::ActionButton renameButton{"Rename", {}};
    widgets::ActionButton activeButton{"Active", {}};
    widgets::SmallLabel inputCaption{"Input"};
    std::array<std::shared_ptr<widgets::PlainHorizontalLevelMeter>, 2> inputMeters;
    widgets::SmallLabel outputCaption{"Output"};
    std::array<std::shared_ptr<widgets::PlainHorizontalLevelMeter>, 2> outputMeters;
    juce::ComboBox modeBox;
    widgets::DuodirectionalKnob trimKnob;
    // The combo's text when the name editor opened.
    juce::String comboTextAtRename;

private:
    // The settings' active slot and switch.
    class SettingsWatch : public editor_core::MachineDataObject::Listener<int>
    {
    public:
        SettingsWatch(PresetNamePanel& owner, SolvenarProcessorBase& processor, SolvenarDataObject* settings);
        void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    private:
        PresetNamePanel& owner;
    };

    std::shared_ptr<widgets::PlainHorizontalLevelMeter> createMeter(int group, int channel,
                                                                    const juce::String& tooltip);
    int activeSlot() const;
    void resetPeaks(std::array<std::shared_ptr<widgets::PlainHorizontalLevelMeter>, 2>& pair);
    void selectMode(int index, juce::NotificationType notification);

    SolvenarProcessorBase& processor;
    const SolvenarEditorFace& face;
    SettingsWatch settingsWatch;
};
} // namespace linqora::solvenar
