/*
 * Builds a row of thirteen toggles for one track and ties it to two masks in the kit. makePage
 * creates the panel, a parameter handle for the mask being edited, another for the opposite mask,
 * and an adapter between them and the buttons. A click travels from buttonClicked through the
 * listener list to the adapter; in the other direction the group's setters change the buttons
 * without notifying anyone.
 */
#include "models/pembrak/editor/panels/TrackRelations.h"

#include "editor/components/header/MultiSelectionButtonGroupAdapter.h"
#include "editor/widgets/LineLayout.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/pembrak/editor/binding/GuiParameter.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
constexpr int kCell = 28;
constexpr int kButtonSide = 24;
constexpr int kGroupGap = 12;

juce::String trackName(int track)
{
    return track == TrackRelationsButtonGroup::kFxTrack ? juce::String("FX Track") : "Track " + juce::String(track + 1);
}

// Dividing by 1.4 can only lower a channel, so the cast back to eight bits can't overflow: 255
// becomes 182. The alpha stays as it is.
juce::Colour darkened(juce::Colour colour)
{
    const auto scale = [](juce::uint8 channel) { return static_cast<juce::uint8>(channel / 1.4); };
    return juce::Colour(scale(colour.getRed()), scale(colour.getGreen()), scale(colour.getBlue()), colour.getAlpha());
}

using Handle = GuiParameter<WembelAudioProcessor, editor_core::MachineDataObject,
                            editor_core::MachineDataObject::Listener<int>>;

const juce::Identifier& maskIdentifier(bool layers, int track)
{
    static const juce::Identifier none;
    // The range is checked before the cast, since -1 would turn into a huge unsigned track number.
    // The invalid identifier is static because a reference to it is returned.
    if (track < 0 || track > TrackRelationsButtonGroup::kFxTrack)
        return none;
    return layers ? getLayerMaskIdentifier(static_cast<unsigned>(track))
                  : getChokeMaskIdentifier(static_cast<unsigned>(track));
}

TrackRelationsPage makePage(int trackIndex, WembelAudioProcessor& processor, bool layers)
{
    auto panel = std::make_unique<TrackRelationsSetupPanel>(
        trackIndex, layers ? juce::translate("will trigger") : juce::translate("chokes"));
    auto& kit = processor.getWembelInterface().getKit();
    std::shared_ptr<editor_components::GuiParameterIfc> selection =
        std::make_shared<Handle>(processor, kit, maskIdentifier(layers, trackIndex));
    // The negated flag picks the opposite mask: a layers page disables what the choke mask names,
    // and a chokes page what the layer mask names.
    std::shared_ptr<editor_components::GuiParameterIfc> disable =
        std::make_shared<Handle>(processor, kit, maskIdentifier(! layers, trackIndex));
    // The adapter receives the group and both parameters by reference or raw pointer, so they must
    // outlive it; the shared pointers go to the group for that reason. The panel lives on the
    // heap, so moving its unique_ptr into the page leaves the group's address unchanged.
    auto adapter =
        std::make_shared<editor_components::MultiSelectionButtonGroupAdapter>(panel->group, *selection, disable.get(), true);
    panel->group.addListener(adapter.get());
    panel->group.addAdapterAndParameters(adapter, selection, disable);
    return {juce::translate(layers ? "Track layers" : "Track chokes"), std::move(panel)};
}
} // namespace

TrackRelationsButtonGroup::TrackRelationsButtonGroup(int track, const juce::String& description)
    : trackIndex(track), caption(trackName(track) + " " + description + "...")
{
    hue = 9;
    caption.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(caption);
    const auto palette = widgets::LookAndFeelVostrel::makeHuePalette();
    const auto& entry = palette[static_cast<size_t>(std::clamp(hue, 0, static_cast<int>(palette.size()) - 1))];
    for (int i = 0; i < kButtons; ++i)
    {
        auto button = std::make_unique<widgets::ActionButton>(i == kFxTrack ? juce::String("FX")
                                                                            : "T" + juce::String(i + 1),
                                                              juce::String());
        addAndMakeVisible(*button);
        button->addListener(this);
        button->setClickingTogglesState(true);
        button->setColour(widgets::actionButtonTextOnColourId, entry.bright);
        // A track can't be related to itself, so its own button starts disabled and gets a darker
        // fill in place of an on colour.
        if (i == trackIndex)
        {
            button->setEnabled(false);
            button->setColour(widgets::actionButtonColourId, darkened(entry.medium));
        }
        else
        {
            button->setColour(widgets::actionButtonOnColourId, entry.medium);
        }
        buttons[static_cast<size_t>(i)] = std::move(button);
    }
}

TrackRelationsButtonGroup::~TrackRelationsButtonGroup()
{
    for (auto& button : buttons)
        button->removeListener(this);
}

bool TrackRelationsButtonGroup::getButtonState(int index) const
{
    return buttons[static_cast<size_t>(index)]->getToggleState();
}

// With a notification, showing the mask would come back through buttonClicked as if the user had
// edited it.
void TrackRelationsButtonGroup::setButtonState(int index, bool selected)
{
    buttons[static_cast<size_t>(index)]->setToggleState(selected, juce::dontSendNotification);
}

// The track's own button stays disabled even when the caller asks to enable it.
void TrackRelationsButtonGroup::setButtonEnabled(int index, bool enabled)
{
    buttons[static_cast<size_t>(index)]->setEnabled(enabled && index != trackIndex);
}

// The clicked button has toggled by now. Listeners are given the group alone, so they have to ask
// getButtonState for the new states.
void TrackRelationsButtonGroup::buttonClicked(juce::Button*)
{
    listeners.call([this](Listener& listener) { listener.buttonGroupChanged(*this); });
}

void TrackRelationsButtonGroup::resized()
{
    std::array<juce::Rectangle<int>, 3> slices;
    // The middle slice holds the row exactly: thirteen cells of 28 make 364 and two gaps of 12
    // make 24, together 388. The caption gets two thirds of the remaining width, and the last
    // third stays empty.
    vostrel::layoutSlices(getLocalBounds().reduced(4),
                          {vostrel::SliceItem{2, vostrel::SliceItem::proportional},
                           vostrel::SliceItem{kRowWidth, vostrel::SliceItem::fixed},
                           vostrel::SliceItem{1, vostrel::SliceItem::proportional}},
                          slices);
    caption.setBounds(slices[0]);
    auto row = slices[1];
    for (int i = 0; i < kButtons; ++i)
    {
        // The gaps fall before T9 and before FX, so T9's button starts 8 * 28 + 12 + 2 = 238
        // pixels from the row's left edge.
        if (i == 8 || i == kFxTrack)
            row.removeFromLeft(kGroupGap);
        const auto cell = row.removeFromLeft(kCell);
        buttons[static_cast<size_t>(i)]->setBounds(
            cell.withSizeKeepingCentre(kButtonSide, kButtonSide).withX(cell.getX() + (kCell - kButtonSide) / 2));
    }
}

TrackRelationsSetupPanel::TrackRelationsSetupPanel(int trackIndex, const juce::String& description)
    : group(trackIndex, description)
{
    addAndMakeVisible(group);
}

void TrackRelationsSetupPanel::resized() { group.setBounds(getLocalBounds()); }

TrackRelationsPage makeTrackLayersPage(int trackIndex, WembelAudioProcessor& processor)
{
    return makePage(trackIndex, processor, true);
}

TrackRelationsPage makeTrackChokesPage(int trackIndex, WembelAudioProcessor& processor)
{
    return makePage(trackIndex, processor, false);
}
} // namespace linqora::pembrak
