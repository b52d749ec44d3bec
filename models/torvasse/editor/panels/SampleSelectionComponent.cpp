/*
 * Keeps the selected row of the left table and the sound's slot value in step, and splits the area
 * between the two tables. A value from the sound selects a row and raises a counter; the table's
 * change message, arriving later, either uses up one count or, with none pending, is taken as the
 * user's choice and written back.
 */
#include "models/torvasse/editor/panels/SampleSelectionComponent.h"

#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace linqora::torvasse
{
namespace
{
// The row sits above the low eight bits: row 5 is written as 5 << 8 = 1280, and every value from
// 1280 to 1535 reads back as row 5.
constexpr int kShift = 8;

bool sameRows(const juce::SparseSet<int>& a, const juce::SparseSet<int>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
} // namespace

SampleSelectionComponent::SampleSelectionComponent(TorvasseAudioProcessor& processor,
                                                   editor_core::MachineDataObject& sound,
                                                   const juce::String& identifierText)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &sound, {}),
      sampleTable(processor.getTorvasseInterface().getSampleFileSystem(), processor.getSettings(),
                  sound.getTrackIndex().value_or(0)),
      orvaltTable(processor.getTorvasseInterface().getSampleFileSystem(), sound.getTrackIndex().value_or(0)),
      identifier(identifierText)
{
    addAndMakeVisible(sampleTable);
    addAndMakeVisible(orvaltTable);
    if (identifier.isNotEmpty())
        addParameterIds({juce::Identifier(identifier)});
    sampleTable.addChangeListener(this);
}

SampleSelectionComponent::~SampleSelectionComponent() { sampleTable.removeChangeListener(this); }

void SampleSelectionComponent::resized()
{
    const int innerWidth = std::max(getWidth() - 2, 0);
    const int innerHeight = std::max(getHeight() - 2, 0);
    // At width 200 the inner width is 198 and the right table gets 100, which leaves 98 for the
    // left one.
    const int right = std::min(innerWidth, juce::roundToInt(getWidth() * 0.5));
    orvaltTable.setBounds(1 + innerWidth - right, 1, right, innerHeight);
    sampleTable.setBounds(1, 1, innerWidth - right, innerHeight);
}

void SampleSelectionComponent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (identifier.isEmpty() || id != juce::Identifier(identifier))
        return;
    const int row = value >> kShift;
    const auto before = sampleTable.getSelectedRows();
    sampleTable.selectRow(row, true, true);
    // Counted only if the selection really changed: a count with no change message to use it up
    // would swallow the user's next choice.
    if (! sameRows(before, sampleTable.getSelectedRows()))
        ++quietSelections;
    sampleTable.scrollToEnsureRowIsOnscreen(row);
}

void SampleSelectionComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &sampleTable)
        return;
    if (quietSelections > 0)
    {
        --quietSelections;
        return;
    }
    const int row = sampleTable.getSelectedRow();
    if (row < 0 || identifier.isEmpty() || getDataObject() == nullptr)
        return;
    setValueFromGui(juce::Identifier(identifier), row << kShift);
}
} // namespace linqora::torvasse
