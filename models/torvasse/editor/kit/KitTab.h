#pragma once

// The editor's "KIT" page: the kit's name and its commands (load a slot,
// reload, save, clear, save to the first empty slot), and four frames: the
// level mixer and the voice routing side by side, the scene and performance
// macros below them.
//
// The commands go to the unit as header-only transactions of the kit type
// and nothing reports their outcome. "Load..." opens the kit menu through
// the shared menu runner and shows itself on until the menu answers.
//
// Message thread only.

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/MachineDataObject.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/StaticPanel.h"
#include "editor/widgets/TextEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

class KitTab : public juce::Component,
               public editor_core::MachineDataObject::Listener<juce::String>,
               public juce::Label::Listener,
               public juce::Button::Listener
{
public:
    using Command = editor_core::KitCommand;
    using enum editor_core::KitCommand;
    static constexpr int kKitSlots = 128;
    static constexpr int kKitsPerGroup = 16;
    static constexpr int kBackgroundColourId = 0x2000100;
    static constexpr juce::uint32 kLabelColour = 0xff7c7c7c;

    using NameListener = editor_core::MachineDataObject::Listener<juce::String>;

    explicit KitTab(TorvasseAudioProcessor& processor);
    ~KitTab() override;

    // The menu "Load..." opens: eight groups of sixteen slots, the active
    // kit ticked and its group too.
    juce::PopupMenu makeKitMenu() const;
    // The first slot whose listing entry ("006 --": number, blank, name)
    // names no kit, or -1.
    static int firstEmptySlot(const juce::StringArray& listing);

    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value) override;
    void labelTextChanged(juce::Label* label) override;
    void buttonClicked(juce::Button* button) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel kitLabel{"Kit"};
    widgets::LabelNameEditor nameEditor;
    widgets::ActionButton reloadButton{"Reload", {}};
    widgets::ActionButton saveButton{"Save", {}};
    widgets::ActionButton clearButton{"Clear", {}};
    widgets::ActionButton loadButton{"Load...", {}};
    widgets::ActionButton saveToEmptyButton{"Save to empty", "Save kit to an empty slot"};
    juce::Identifier nameId;
    vostrel::StaticPanel voiceRoutingFrame;
    vostrel::StaticPanel sceneFrame;
    vostrel::StaticPanel performanceFrame;
    vostrel::StaticPanel mixerFrame;

private:
    void showKitMenu();
    void saveToEmpty();

    TorvasseAudioProcessor& processor;
};
} // namespace linqora::torvasse
