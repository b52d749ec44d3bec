#pragma once

// What the shared Solvenar window, settings page and preset strip ask of the
// model they show: its name, colour and mark, its preset and settings data
// objects and the pool of its stored presets, the text of a value, the
// unit's live words, the settings each configuration panel edits (as
// identifiers, in the panel's order), and the model's preset page. A model
// makes one per processor; it lives as long as the editor.
//
// Threads: message thread only.

#include "models/solvenar/model/bases/PresetSlots.h"
#include "models/solvenar/model/bases/SolvenarDataObject.h"
#include "models/solvenar/model/bases/SolvenarProcessorBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace linqora::solvenar
{
// One control input port's settings.
struct ControlInputSettings
{
    juce::Identifier mode;
    juce::Identifier zero;
    juce::Identifier maximum;
    juce::Identifier destination;
    // The unit's live words of the port.
    int cvWord = 0;
    int expressionWord = 0;
    // The bit of the status word that reports the port's footswitch.
    int footswitchBit = 0;
};

struct SolvenarEditorFace
{
    static constexpr int kPorts = 2;

    juce::String modelName;
    juce::uint32 accentColour = 0xFFB7706Au;
    // The units the build opens, for a device list of the window's own
    // while the engine link has none.
    std::set<int> productTypes;
    // The round icon at the left of the header.
    std::function<juce::Path()> makeLogoMark;
    juce::String snapshotName;

    SolvenarDataObject* sound = nullptr;
    SolvenarDataObject* settings = nullptr;
    PresetPool* presetPool = nullptr;
    // The text the unit's table gives a stored value of a parameter.
    std::function<juce::String(const SolvenarDataObject&, const juce::Identifier&, int)> valueText;
    // The unit's live word (full scale 32767) of an index; 0 for an unknown
    // one.
    std::function<int16_t(int)> realtimeWord;
    int statusWord = 0;

    // The settings, panel by panel, in each panel's order.
    std::vector<juce::Identifier> midiChannelRows;
    // Six boxes, then the parameter-input switch.
    std::vector<juce::Identifier> midiPortRows;
    // Clock receive and send, program change receive and send.
    std::vector<juce::Identifier> midiSyncRows;
    // Tempo, active at start, analog I/O, knob mode.
    std::vector<juce::Identifier> optionRows;
    std::array<ControlInputSettings, kPorts> controlInputs;

    // The first page of the window, over this face (which outlives it).
    std::function<std::unique_ptr<juce::Component>(SolvenarProcessorBase&, const SolvenarEditorFace&)>
        makePresetPage;
};

// The settings both Solvenars' configuration panels edit, panel by panel,
// and each control input's settings with its footswitch's status bit; the
// live words of the ports stay the model's to set.
void setFamilySettingsRows(SolvenarEditorFace& face);
} // namespace linqora::solvenar
