#pragma once

// The geometry the second-generation panels lay themselves out with in
// resized(): a rectangle cut into equal cells along a row or a column, each
// cell holding a caption and a control placed by the rule of the control's
// kind, plus the envelope rows and the thin connector lines between a
// control and the switch or graph it belongs to. Plain functions: they own
// nothing and keep nothing. Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/LineLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
class TextBoxModSlider;
}

namespace linqora::vostrel
{
using Orientation = internal::Orientation;

// One part of a split: a fixed length in pixels or a weight in what the fixed
// parts and the gaps leave over; any other kind gets no rectangle.
using PartSpecification = SliceItem;

// The list form of splitRectangle: `slices` must already hold a rectangle for
// every part (they are overwritten in place) and the list must not be empty;
// std::out_of_range otherwise.
void splitRectangle(juce::Rectangle<int> area, std::vector<PartSpecification> parts,
                    std::vector<juce::Rectangle<int>>& slices, Orientation orientation, int gap);
// Two weight-1 parts with the gap between them.
std::vector<juce::Rectangle<int>> splitRectangleInHalves(Orientation orientation, juce::Rectangle<int> area, int gap);

// The inner area of a titled section: 8 px in on the sides and at the bottom,
// 16 px below the top for the title.
juce::Rectangle<int> sectionContentBounds(juce::Rectangle<int> area);

// How a cell places its control. Taken from the control's type when the item
// does not name it, so widgets this library does not know (the mixer's track
// fader, the other editors' bars) give their own.
enum class ItemKind : std::uint8_t
{
    knob,            // 56 x 57 under a 12 px caption row and a gap of up to 6 px
    textBoxSlider,   // the box of its size mode, 24 px high, under the caption
    onOffButton,     // the switch of its size value under the caption
    dottedSelector,  // 60 x 24 under the caption
    bar,             // the rest of the cell below the caption row
    comboBox,        // 24 px high, 8 px in on each side
    none             // left where it is, caption too
};

struct LabelAndComponent
{
    std::optional<juce::Component*> label;
    std::optional<juce::Component*> component;
    // Empty: from the component's type (knob-likes, TextBoxModSlider,
    // LabeledOnOffButton, DottedRadioButtonGroupSelector, juce::ComboBox;
    // anything else is none).
    std::optional<ItemKind> kind;
};

// The kind a component's type gives it.
ItemKind itemKindOf(juce::Component& component);

namespace internal
{
using CellFunction = std::function<juce::Rectangle<int>(juce::Rectangle<int>& area, int size)>;

// Cuts `area` into one equal share per item (truncated; the rest stays free
// at the far end) and places each item's caption and control in its cell.
// An item without a control is skipped, its caption too.
void layoutLabelsAndComponents(Orientation orientation, juce::Rectangle<int> area,
                               const std::vector<LabelAndComponent>& items, CellFunction cell);
} // namespace internal

// Cells 75 px high (knobs) and 36 px high (text-box sliders), each centred
// across the share it is cut from.
void layoutLabelsAndTallComponents(Orientation orientation, juce::Rectangle<int> area,
                                   const std::vector<LabelAndComponent>& items);
void layoutLabelsAndShortComponents(Orientation orientation, juce::Rectangle<int> area,
                                    const std::vector<LabelAndComponent>& items);
// One text-box slider with its caption, as one horizontal item.
void layoutLabelsAndShortComponents(juce::Rectangle<int> area, juce::Component& label,
                                    quillon2::gui_widgets::TextBoxModSlider& slider);

// A graph (or any header control) with its optional title over a 48 px row of
// short components. `placement` gets the header part as the control's bounds
// to adjust and the area below the title that it may use.
using HeaderPlacement = std::function<void(juce::Rectangle<int>& bounds, juce::Rectangle<int> available)>;
void layoutHeaderAndShortComponents(juce::Rectangle<int> area, const LabelAndComponent& header,
                                    std::vector<LabelAndComponent> items, const HeaderPlacement& placement);

// An envelope column: the slider with its caption in the left half, the
// switch with its caption in the right half, and the line joining them.
void layoutEnvelopeSliderRow(juce::Rectangle<int> row, juce::Component& sliderLabel,
                             quillon2::gui_widgets::TextBoxModSlider& slider, juce::Component& line,
                             juce::Component& toggleLabel, widgets::LabeledOnOffButton& toggle);

// A 1 px line from the right edge of the slider's box to `target`'s left edge.
void setConnectorLineBounds(juce::Component& line, const quillon2::gui_widgets::TextBoxModSlider& slider,
                            const juce::Component& target);
// A 1 px line from the knob's dial to `endX`.
void setKnobConnectorLineBounds(juce::Component& line, const widgets::BaseKnob& knob, int endX);
} // namespace linqora::vostrel
