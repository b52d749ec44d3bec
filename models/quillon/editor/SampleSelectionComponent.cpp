/*
 * Keeps the selected row of the project's sample list and the slot of the active track's sound in
 * step. A new active track arrives in valueChanged, which replaces the wrapper and selects the new
 * sound's row through sampleSlotChanged. In the other direction, a row picked by the user reaches
 * changeListenerCallback, which writes it through the wrapper's sound. currentTrack and wrapper
 * must change together, or a pick would go to another track than the one in the heading.
 */
#include "models/quillon/editor/SampleSelectionComponent.h"

#include "models/quillon/editor/common/SampleAssignmentFrame.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

namespace linqora::quillon
{
namespace
{
// A slot parameter holds the slot number in its high byte.
constexpr int kSlotShift = 8;
// The MIDI tracks (8..15) have no sound and leave the page as it is.
constexpr int kLastAudioTrack = QuillonAudioProcessor::kTracks - 1;
} // namespace

// The tables are declared before the processor member and so are built before it, which is why
// their initialisers use the parameter.
SampleSelectionComponent::SampleSelectionComponent(QuillonAudioProcessor& p)
    : editor_core::MachineDataObject::Listener<int>(p, &p.getSettings(), {}),
      sampleTable(p.getQuillonInterface().getSampleFileSystem(), p.getSettings(), 0),
      orvaltTable(p.getQuillonInterface().getSampleFileSystem(), 0), processor(p)
{
    wrapper = makeSampleSlotWrapper(*this, processor, processor.getKit().getSound(currentTrack));
    addAndMakeVisible(orvaltTable);
    addAndMakeVisible(sampleTable);
    addParameterIds({Settings_ActiveEditTrack});
    sampleTable.addChangeListener(this);
}

SampleSelectionComponent::~SampleSelectionComponent()
{
    // The wrapper holds this page as its listener, so it goes while the tables it would update
    // still exist.
    sampleTable.removeChangeListener(this);
    wrapper.reset();
}

void SampleSelectionComponent::resized()
{
    const SampleAssignmentFrame frame(getWidth(), getHeight());
    const int top = SampleAssignmentFrame::kListTop;
    orvaltTable.setBounds(2, top, frame.leftBox(), frame.listHeight());
    sampleTable.setBounds(frame.half() + 4, top, frame.rightBox(), frame.listHeight());
}

void SampleSelectionComponent::paint(juce::Graphics& g)
{
    SampleAssignmentFrame(getWidth(), getHeight()).paint(g, currentTrack);
}

void SampleSelectionComponent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != Settings_ActiveEditTrack || value < 0 || value > kLastAudioTrack)
        return;
    currentTrack = value;
    repaint();
    orvaltTable.setPreviewTrack(currentTrack);
    sampleTable.setPreviewTrack(currentTrack);
    // Replaced from inside the timer's pass: the timer lets its clients leave
    // and join while it walks them.
    wrapper = makeSampleSlotWrapper(*this, processor, processor.getKit().getSound(currentTrack));
    // Shows the new sound's slot at once, so that the previous track's row does not stay selected.
    sampleSlotChanged(wrapper->getSampleSlotValue());
}

void SampleSelectionComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &sampleTable)
        return;
    // With several rows selected the first counts; -1 means none. A null identifier means the
    // sound's machine has no slot parameter to write.
    const int row = sampleTable.getSelectedRow(0);
    const auto& id = wrapper->getSampleSlotIdentifier();
    if (row < 0 || id.isNull())
        return;
    // Row 5 is written as 5 << 8 = 1280, with the low byte zero.
    wrapper->getSound().setValueFromGui(id, row << kSlotShift);
}

// Reverses the shift: 1280 >> 8 gives row 5 again, and any low byte is dropped. Without a value,
// row -1 clears the selection.
void SampleSelectionComponent::sampleSlotChanged(std::optional<int> value)
{
    // Quietly: a slot shown is never written back.
    sampleTable.selectSingleRow(value ? *value >> kSlotShift : -1);
}

juce::Identifier SampleSelectionComponent::getSampleSlotIdentifier(int machineType)
{
    // The type arrives as a plain int, so it is checked before the cast. Entry 3 of a machine's
    // identifiers must stay its slot parameter.
    if (! isMachineType(machineType))
        return {};
    return machineParameterIdentifiers(static_cast<MachineType>(machineType))[3];
}
} // namespace linqora::quillon
