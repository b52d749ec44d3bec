/*
 * Builds and runs one source's tab: a destination box and a depth knob per slot, plus a switch
 * that shows only once bound. The constructor makes the controls unbound; the owner then calls
 * bindSource, which names each slot's parameters and registers them. Model changes come in through
 * valueChanged and are shown silently, while the user's moves go out through knobValueChanged and
 * the switch's onClick to write. The page kind, read once from the data object's type, decides
 * captions, colours and layout.
 */
#include "models/brennic/editor/panels/ModulationTabContent.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;
constexpr int kSwitchStrip = 16;
constexpr int kSwitchWidth = 64;
constexpr int kSlotBand = 28;
constexpr int kKnobWidth = 72;
constexpr int kKnobHeight = 26;

ModulationTabContent::Page pageOf(BrennicDataObject& data)
{
    if (dynamic_cast<Brennic::Fx*>(&data) != nullptr)
        return ModulationTabContent::Page::fx;
    if (dynamic_cast<Brennic::Cv*>(&data) != nullptr)
        return ModulationTabContent::Page::cv;
    return ModulationTabContent::Page::sound;
}

int atLeastZero(int value) { return std::max(value, 0); }

// A height h centred in the band of the given height below top, never taller
// than the band.
juce::Rectangle<int> centredIn(int x, int top, int band, int width, int height)
{
    // A 26 high knob in a band of 28 starts 1 below top; in a band of 20 it shrinks to 20 and
    // starts at top.
    const int h = std::min(height, band);
    return {x, top + (band - h) / 2, width, h};
}
} // namespace

ModulationTabContent::ModulationTabContent(BrennicAudioProcessor& processor, int slotCount, BrennicDataObject& object)
    : ParameterPanel(processor, object), page(pageOf(object))
{
    bipolarSwitch.setButtonText("Bipolar");
    bipolarSwitch.setTooltip(juce::translate(
        page == Page::fx ? "Activate to use the range (-64,63) instead of (0,127) for the modulation."
                         : "Activate to use the range (-64,63) instead of (0,127) for the performance knob."));
    // The identifier is read at the click, not here, so binding the switch later is enough.
    bipolarSwitch.onClick = [this] { write(bipolarId, bipolarSwitch.getToggleState() ? kSwitchOn : 0); };
    // The FX page adds it once bound.
    if (page != Page::fx)
        addChildComponent(bipolarSwitch);

    // The boxes start on a placeholder destination that the binding replaces.
    const juce::Identifier& placeholder = page == Page::sound ? Sound_Lfo1Dest1 : FX_Lfo1Dest1;
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    // A negative count becomes 0, since the cast to size_t would turn it into a huge size.
    const int count = page == Page::fx ? kFxSlots : std::max(slotCount, 0);
    slots.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        Slot& slot = slots[static_cast<size_t>(i)];
        slot.destination = std::make_unique<DestinationBox>(processor, object, placeholder);
        addAndMakeVisible(*slot.destination);

        slot.depth = std::make_unique<widgets::DuodirectionalKnob>();
        auto& knob = *slot.depth;
        setUpDepthKnob(knob, wheel);
        addAndMakeVisible(knob);
        knob.addListener(this);

        if (page != Page::fx)
        {
            slot.destinationCaption = std::make_unique<widgets::SmallLabel>("Destination " + juce::String(i + 1));
            slot.depthCaption = std::make_unique<widgets::SmallLabel>("Depth " + juce::String(i + 1));
            addAndMakeVisible(*slot.destinationCaption);
            addAndMakeVisible(*slot.depthCaption);
        }
    }
    startListening();
}

ModulationTabContent::~ModulationTabContent()
{
    for (auto& slot : slots)
        slot.depth->removeListener(this);
}

void ModulationTabContent::setUpDepthKnob(widgets::DuodirectionalKnob& knob, juce::Value& wheel)
{
    knob.setRange(-kDepthCentre, kDepthCentre - 1, 1.0);
    knob.setValueLabelPosition(juce::Justification::centredRight);
    knob.referToValue(wheel);
}

void ModulationTabContent::setSlotParameterIds(int slotIndex, const juce::Identifier& depth,
                                               const juce::Identifier& destination)
{
    // Without slots the clamp's upper bound would be -1, below its lower bound, which std::clamp
    // does not allow.
    if (slots.empty())
        return;
    Slot& slot = slots[static_cast<size_t>(std::clamp(slotIndex, 0, getSlotCount() - 1))];
    slot.destination->setDestination(destination);
    slot.depthId = depth;
    // Only the depth is registered; the destination is left to the box.
    addParameterIds({depth});
}

void ModulationTabContent::setParameterId(const juce::Identifier& bipolar)
{
    bipolarId = bipolar;
    if (bipolarSwitch.getParentComponent() == nullptr)
        addChildComponent(bipolarSwitch);
    bipolarSwitch.setVisible(true);
    // A hidden switch has empty bounds, so it needs a new layout once it shows.
    resized();
    addParameterIds({bipolar});
}

void ModulationTabContent::bindSource(const ModulationKeys& keys, ModulationSource source)
{
    // The number of slots bound comes from the keys, so the tab needs at least that many:
    // setSlotParameterIds would put a surplus one on the last slot, over its binding.
    const auto& slotKeys = keys.of(source);
    for (size_t i = 0; i < slotKeys.depth.size(); ++i)
        setSlotParameterIds(static_cast<int>(i), *slotKeys.depth[i], *slotKeys.destination[i]);
    if (source == ModulationSource::velocity)
        setParameterId(*keys.bipolar);
}

void ModulationTabContent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Unbound slots and an unbound switch hold null identifiers, which a null id would match.
    if (id.isNull())
        return;
    if (id == bipolarId)
        bipolarSwitch.setToggleState(value != 0, juce::dontSendNotification);
    // The search goes on after a match, so slots that share a depth parameter all follow it. A
    // stored 40000 shows as 40000 / 256 - 128 = 28.
    for (auto& slot : slots)
        if (slot.depthId == id)
            slot.depth->setValueFromModel(depthToShown(value), juce::dontSendNotification);
}

void ModulationTabContent::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    for (auto& slot : slots)
    {
        if (slot.depth.get() != &knob)
            continue;
        knob.updateChangeHighlight(-1.0f);
        write(slot.depthId, shownToDepth(static_cast<int>(value)));
        return;
    }
}

void ModulationTabContent::timerCallback()
{
    for (auto& slot : slots)
        slot.depth->updateChangeHighlight(kFadeStep);
}

void ModulationTabContent::setHue(int newHue)
{
    ParameterPanel::setHue(newHue);
    if (page != Page::fx)
        return;
    // Only the palette index is capped at kLastHue; the base class and the switch get the hue as
    // it came.
    const auto& colours = widgets::hueColoursOf(*this, std::min(newHue, kLastHue));
    for (auto& slot : slots)
    {
        slot.depth->setColour(widgets::BaseKnob::backgroundColourId, colours.dark);
        auto& button = slot.destination->button;
        button.setColour(ButtonWithArrow::outlineColourId, colours.dim);
        button.setColour(ButtonWithArrow::textColourId, colours.bright);
        button.setColour(ButtonWithArrow::backgroundColourId, colours.dark);
    }
    bipolarSwitch.setHue(newHue);
    bipolarSwitch.setColour(widgets::labeledOnOffButtonBackgroundColourId, colours.dark);
}

void ModulationTabContent::resized()
{
    // The FX page gives up only the left margin, so its rows reach the right edge. At 264 by 188
    // this leaves 256 by 172.
    const int areaWidth = atLeastZero(getWidth() - (page == Page::fx ? kMargin : 2 * kMargin));
    const int areaHeight = atLeastZero(getHeight() - 2 * kMargin);

    // The switch's strip at the bottom is kept whether or not it shows.
    const int strip = std::min(kSwitchStrip, areaHeight);
    const int rows = areaHeight - strip;
    if (bipolarSwitch.isVisible())
        bipolarSwitch.setBounds(kMargin, kMargin + rows, std::min(kSwitchWidth, areaWidth), strip);
    else
        bipolarSwitch.setBounds({});

    // The check avoids a division by zero. With 172 of height the strip takes 16, and five slots
    // get 156 / 5 = 31 each, the spare pixel staying below them.
    const int row = slots.empty() ? 0 : rows / getSlotCount();
    int top = kMargin;
    for (auto& slot : slots)
    {
        const int height = std::min(row, atLeastZero(kMargin + rows - top));
        layOutSlot(slot, top, height, areaWidth);
        top += height;
    }
}

void ModulationTabContent::layOutSlot(Slot& slot, int top, int row, int areaWidth)
{
    const int band = std::min(row, kSlotBand);
    switch (page)
    {
        case Page::fx:
            // The 80 is the knob's 72 and a gap of 8: in an area 256 wide the box spans 8..184 and
            // the knob starts at 192.
            slot.destination->setBounds(kMargin, top, atLeastZero(areaWidth - 80), band);
            slot.depth->setBounds(centredIn(kMargin + areaWidth - kKnobWidth, top, band, kKnobWidth, kKnobHeight));
            break;

        case Page::cv:
        {
            // A wide box beside the knob, the pair centred in narrow contents.
            const int wide = std::min(areaWidth, 360);
            // The box keeps its 352 even in narrow contents and moves left by half of what is
            // missing: an area of 300 puts it at 8 - 30 = -22.
            slot.destination->setBounds(centredIn(kMargin + (wide - 360) / 2, top, band, 352, 20));
            slot.depth->setBounds(
                centredIn(wide + (areaWidth - wide - kKnobWidth) / 2 + 12, top, band, kKnobWidth - 1, kKnobHeight));
            // Made like the sound page's, but this page shows none.
            slot.destinationCaption->setBounds({});
            slot.depthCaption->setBounds({});
            break;
        }

        case Page::sound:
        {
            // The box under its caption in a column of up to 180, the knob
            // beside it under its own caption.
            const int column = std::min(areaWidth, 180);
            const int caption = std::min(row, 20);
            const int gap = std::min(8, row - caption);
            // A row of 60 leaves 32 and the box starts 28 below top. A row of 50 leaves 22, 6
            // short of the box's 28, so the box moves up by 3 and shares the shortfall between
            // both sides.
            const int left = row - caption - gap;
            int boxTop = top + caption + gap;
            if (left < kSlotBand)
                boxTop -= (kSlotBand - left) / 2;
            slot.destinationCaption->setBounds(kMargin, top, column, caption);
            slot.destination->setBounds(kMargin + (column - 180) / 2, boxTop, 172, kSlotBand);
            // The middle of what the column leaves: an area of 300 gives 180 + (120 - 72) / 2 =
            // 204, so the knob starts at 216 and its caption at 218.
            const int c = column + (areaWidth - column - kKnobWidth) / 2;
            slot.depth->setBounds(c + 12, boxTop + (kSlotBand - kKnobHeight) / 2, kKnobWidth, kKnobHeight);
            slot.depthCaption->setBounds(c + 14, top, 66, 20);
            break;
        }
    }
}

SoundModulationTabContent::SoundModulationTabContent(BrennicAudioProcessor& processor, int slots,
                                                     Brennic::Sound& sound)
    : ModulationTabContent(processor, slots, sound)
{
}

FxModulationTabContent::FxModulationTabContent(BrennicAudioProcessor& processor, Brennic::Fx& fx)
    : ModulationTabContent(processor, kFxSlots, fx)
{
}
} // namespace linqora::brennic
