/*
 * Draws one track's pad and keeps its machine caption current. The constructor attaches the button
 * as a listener to the track's sound object in the kit, and each reported machine type goes
 * through valueChanged into machineCaption by way of the name table. paintButton then reads that
 * caption together with the fixed track caption, so drawing itself never touches the sound.
 */
#include "models/pembrak/model/WembelPadButton.h"

#include "models/pembrak/model/data/MachineTypes.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>

namespace linqora::pembrak
{
namespace
{
// How the pads name the machines, in machine-type order: the unit's own
// spelling, which differs from the selector's.
constexpr std::array<const char*, kMachineTypeCount> kPadNames{
    "BD MODERN",   "SD BASIC",    "CY ALLOY",   "PC CARBON",   "SY TONE",    "SY CHORD",   "SD VINTAGE",
    "CP VINTAGE",  "BD HARD",     "BD CLASSIC", "BD FM",       "BD PLASTIC", "BD SILKY",   "BD SHARP",
    "SD HARD",     "SD CLASSIC",  "SD FM",      "SD NATURAL",  "RS HARD",    "RS CLASSIC", "SY DUAL VCO",
    "CP CLASSIC",  "CH CLASSIC",  "OH CLASSIC ", "CY CLASSIC", "CB CLASSIC", "CH METALLIC", "OH METALLIC",
    "CY METALLIC", "CB METALLIC", "CY RIDE",    "HH BASIC",    "UT NOISE",   "UT IMPULSE", "DISABLE",
    "MIDI",        "SY TOY",      "SY BITS",    "SY SWARM",    "SY RAW",     "SY CHIP",    "BD ACOUSTIC",
    "SD ACOUSTIC", "HH LAB",      "SP TWINSHOT"};

constexpr int kLastSound = 11;

// Out-of-range tracks are clamped, so the listener base gets a sound of the kit whatever the
// caller passes: -1 gives sound 0 and 12 gives sound 11.
editor_core::MachineDataObject* soundOf(WembelAudioProcessor& processor, int track)
{
    return &processor.getWembelInterface().getKit().getSound(std::clamp(track, 0, kLastSound));
}
} // namespace

// The range check has to come before the lookup, because a decoded sound may carry machine type
// -1, which would index outside the table.
juce::String getPadMachineName(int machineType)
{
    return isMachineType(machineType) ? juce::String(kPadNames[static_cast<size_t>(machineType)]) : "ERROR";
}

WembelPadButton::WembelPadButton(int track, WembelAudioProcessor& processor)
    : juce::Button("pad" + juce::String(track)), editor_core::MachineDataObject::Listener<int>(processor, soundOf(processor, track), {}),
      trackCaption("T" + juce::String(track + 1))
{
    // The base starts with an empty identifier list. This is the one identifier added, which is
    // why valueChanged can take the value as a machine type without looking at the id.
    addParameterIds({Sound_MachineType});
}

WembelPadButton::~WembelPadButton() = default;

void WembelPadButton::valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int value)
{
    machineCaption = getPadMachineName(value);
}

void WembelPadButton::paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    // The 2 pixels taken off leave a 1 pixel margin on each side; the lower bound of 0 keeps a
    // button narrower than that from getting a negative size.
    const float w = static_cast<float>(std::max(getWidth() - 2, 0));
    const float h = static_cast<float>(std::max(getHeight() - 2, 0));
    // Holding the mouse down but dragging off the pad draws it as released.
    const bool pressed = isMouseOverButton && isButtonDown;
    const juce::Rectangle<float> area{1.0f, 1.0f, w, h};
    g.setColour(pressed ? juce::Colour(0x80F0F0F0) : juce::Colours::transparentBlack);
    g.fillRoundedRectangle(area, 4.0f);
    const juce::Colour outline = pressed ? juce::Colour(0xFFF0F0F0) : juce::Colour(0xFF646464);
    // This colour stays set for both texts below, so the captions change with the outline.
    g.setColour(outline);
    g.drawRoundedRectangle(area, 4.0f, 2.0f);
    g.drawText(machineCaption, area, juce::Justification::centred, true);
    // The label strip ends on the area's lower edge: at height 40, h is 38 and the strip runs from
    // y 27 to 39. On a pad lower than 12 pixels it shrinks to h.
    const float band = std::min(h, 12.0f);
    g.drawText(trackCaption, juce::Rectangle<float>(3.0f, h + 1.0f - band, std::max(w - 2.0f, 0.0f), band),
               juce::Justification::centredLeft, true);
}
} // namespace linqora::pembrak
