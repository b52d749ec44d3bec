#include "models/quillon/editor/SampleSelectionComponent.h"

#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::quillon
{
namespace
{
// A slot parameter holds the slot number in its high byte.
constexpr int kSlotShift = 8;
// The MIDI tracks (8..15) have no sound and leave the page as it is.
constexpr int kLastAudioTrack = QuillonAudioProcessor::kTracks - 1;
constexpr int kHeadingBoxHeight = 28;
constexpr float kHeadingFontHeight = 13.0f;

struct Layout
{
    explicit Layout(const juce::Component& c)
        : inner(std::max(c.getWidth() - 2, 0)), innerHeight(std::max(c.getHeight() - 2, 0)), half(inner / 2)
    {
    }
    int leftBox() const { return std::max(half - 4, 0); }
    int rightBox() const { return std::max(inner - half - 4, 0); }

    const int inner;
    const int innerHeight;
    const int half;
};
} // namespace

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
    sampleTable.removeChangeListener(this);
    wrapper.reset();
}

void SampleSelectionComponent::resized()
{
    const Layout layout(*this);
    const int listHeight = std::max(std::max(layout.innerHeight - kHeadingBoxHeight, 0) - 2, 0);
    orvaltTable.setBounds(2, kListTop, layout.leftBox(), listHeight);
    sampleTable.setBounds(layout.half + 4, kListTop, layout.rightBox(), listHeight);
}

void SampleSelectionComponent::paint(juce::Graphics& g)
{
    const Layout layout(*this);
    const int half = layout.half;
    const int headingHeight = std::max(std::min(layout.innerHeight, kHeadingBoxHeight) - 8, 0);
    const int left = layout.leftBox();
    const int right = layout.rightBox();
    auto atLeast0 = [](int v) { return std::max(v, 0); };

    g.setColour(juce::Colour(kHeadingColour));
    g.fillRect(3, kHeadingTop, left, headingHeight);
    g.fillRect(half + 3, kHeadingTop, right, headingHeight);

    g.setColour(juce::Colour(kTextColour));
    g.setFont(juce::Font("Grotesk Text 65", kHeadingFontHeight, juce::Font::plain));
    g.drawText("ORVALT", 11, kHeadingTop, atLeast0(left - 12), headingHeight, juce::Justification::centredLeft,
               true);
    g.drawText("SAMPLE SLOT LIST", half + 13, kHeadingTop, atLeast0(right - 14), headingHeight,
               juce::Justification::centredLeft, true);
    g.drawText("TRACK " + juce::String(currentTrack + 1), half + 7, kHeadingTop, atLeast0(right - 12), headingHeight,
               juce::Justification::centredRight, true);

    const int outlineHeight = atLeast0(layout.innerHeight - 2);
    g.drawRect(1, 3, atLeast0(half - 2), outlineHeight, 1);
    g.drawRect(half + 3, 3, atLeast0(layout.inner - half - 2), outlineHeight, 1);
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
    sampleSlotChanged(wrapper->getSampleSlotValue());
}

void SampleSelectionComponent::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &sampleTable)
        return;
    const int row = sampleTable.getSelectedRow(0);
    const auto& id = wrapper->getSampleSlotIdentifier();
    if (row < 0 || id.isNull())
        return;
    wrapper->getSound().setValueFromGui(id, row << kSlotShift);
}

void SampleSelectionComponent::sampleSlotChanged(std::optional<int> value)
{
    // Quietly: a slot shown is never written back.
    sampleTable.selectSingleRow(value ? *value >> kSlotShift : -1);
}

juce::Identifier SampleSelectionComponent::getSampleSlotIdentifier(int machineType)
{
    if (! isMachineType(machineType))
        return {};
    return machineParameterIdentifiers(static_cast<MachineType>(machineType))[3];
}
} // namespace linqora::quillon
