/*
 * Makes the tag panel close its call-out once another track is being edited. The edit track is
 * read at construction as a reference; the nested watch passes each value it receives to
 * editTrackReported, which compares the two and dismisses the enclosing box.
 */
#include "models/torvasse/editor/panels/SoundTagPanel.h"

#include "editor/components/ComponentsModel.h"
#include "editor/widgets/CustomCallOutBox.h"

namespace linqora::torvasse
{
namespace
{
int readEditTrack(editor_core::SynthAudioProcessor& processor)
{
    auto& model = editor_components::componentsModelOf(processor);
    int track = SoundTagPanel::kUnknownEditTrack;
    // If the setting cannot be read, the reference is the unknown marker, and a report of any
    // other number closes the panel.
    if (! model.getSettings().getValue(model.getIdentifiers().activeEditTrack, track))
        return SoundTagPanel::kUnknownEditTrack;
    return track;
}
} // namespace

SoundTagPanel::EditTrackWatch::EditTrackWatch(SoundTagPanel& panel, editor_core::SynthAudioProcessor& processor)
    : Listener(processor, &editor_components::componentsModelOf(processor).getSettings(),
               {editor_components::componentsModelOf(processor).getIdentifiers().activeEditTrack}),
      owner(panel)
{
}

void SoundTagPanel::EditTrackWatch::valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int value)
{
    owner.editTrackReported(value);
}

SoundTagPanel::SoundTagPanel(editor_core::SynthAudioProcessor* processor, int track)
    : TagPanel(*processor, track), editTrackAtOpening(readEditTrack(*processor)), editTrackWatch(*this, *processor)
{
    tagButtons.setHue(kHue);
}

SoundTagPanel::~SoundTagPanel() = default;

void SoundTagPanel::editTrackReported(int track)
{
    if (track == editTrackAtOpening)
        return;
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* box = dynamic_cast<widgets::CustomCallOutBox*>(parent))
        {
            // Posted, not carried out here: the command is handled later from the message loop, so
            // this callback finishes before the box reacts.
            box->postCommandMessage(widgets::ModalPopup::kDismissCommandId);
            return;
        }
}
} // namespace linqora::torvasse
