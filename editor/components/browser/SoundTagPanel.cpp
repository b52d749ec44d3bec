/*
 * Remembers the edit track that was active when the panel was built and dismisses the enclosing
 * call-out once the settings report another. A small watch object does the listening and hands
 * each reported value to the panel, which compares it with the remembered number and, on a
 * mismatch, climbs its parents to the nearest call-out box.
 */
#include "editor/components/browser/SoundTagPanel.h"

#include "editor/components/ComponentsModel.h"
#include "editor/widgets/CustomCallOutBox.h"

namespace linqora::editor_components
{
namespace
{
int readEditTrack(editor_core::SynthAudioProcessor& processor)
{
    auto& model = componentsModelOf(processor);
    int track = SoundTagPanel::kUnknownEditTrack;
    if (! model.getSettings().getValue(model.getIdentifiers().activeEditTrack, track))
        return SoundTagPanel::kUnknownEditTrack;
    return track;
}
} // namespace

SoundTagPanel::EditTrackWatch::EditTrackWatch(SoundTagPanel& panel, editor_core::SynthAudioProcessor& processor)
    : Listener(processor, &componentsModelOf(processor).getSettings(),
               {componentsModelOf(processor).getIdentifiers().activeEditTrack}),
      owner(panel)
{
}

void SoundTagPanel::EditTrackWatch::valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int value)
{
    owner.editTrackReported(value);
}

SoundTagPanel::SoundTagPanel(editor_core::SynthAudioProcessor* processor, int track, int width, int height,
                             int tagButtonHue, const TagPanelTexts& texts)
    : TagPanel(*processor, track, texts), editTrackAtOpening(readEditTrack(*processor)), editTrackWatch(*this, *processor)
{
    tagButtons.setHue(tagButtonHue);
    setSize(width, height);
}

SoundTagPanel::~SoundTagPanel() = default;

void SoundTagPanel::editTrackReported(int track)
{
    // Settings may repeat the opening track, and such a report must leave the box open.
    if (track == editTrackAtOpening)
        return;
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* box = dynamic_cast<widgets::CustomCallOutBox*>(parent))
        {
            // Posted and not called directly: the box handles the command later from the message
            // loop, when this listener callback, running inside a child of that box, has returned.
            box->postCommandMessage(widgets::ModalPopup::kDismissCommandId);
            return;
        }
}
} // namespace linqora::editor_components
