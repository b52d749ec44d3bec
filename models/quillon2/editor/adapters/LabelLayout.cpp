/*
 * Computes integer bounds for captions, controls and connector lines and sets them on the
 * components. The tall and short row functions pass a band-cutting cell function to
 * layoutLabelsAndComponents, which cuts one cell per item, settles the control's kind and lets
 * placeControl position it before the caption follows. The header and envelope functions divide
 * their area first and then reuse the short row, so the offsets in placeControl shape them too.
 * The connector functions read bounds the controls already have, so they must run after those
 * controls are placed.
 */
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DottedRadioButtonGroupSelector.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/HorizontalSlider.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "models/brennic/widgets/ConeSlider.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"

#include <algorithm>
#include <stdexcept>

namespace linqora::vostrel
{
namespace
{
constexpr int kLabelWidth = 100;
constexpr int kLabelHeight = 12;
constexpr int kKnobGap = 6;
constexpr int kKnobWidth = 56;
constexpr int kKnobHeight = 57;
// Exactly caption, gap and knob: 12 + 6 + 57 = 75. If one of these heights changes alone, the knob
// no longer fills the rest of its cell.
constexpr int kTallCellHeight = 75;
// Room for the 12 px caption and 24 px of control. The fixed switch offsets in
// layoutEnvelopeSliderRow depend on this height as well.
constexpr int kShortCellHeight = 36;
constexpr int kHeaderStripHeight = 48;

// The width of a text-box slider's bracketed box for its size mode.
int boxWidthOf(const quillon2::gui_widgets::TextBoxModSlider& slider)
{
    // Every mode other than 0 and 1 gets the widest box. Placement and connector lines share this
    // width, which keeps a line's start on the edge of the box.
    switch (slider.style.boxSize)
    {
    case 0:
        return 24;
    case 1:
        return 32;
    default:
        return 48;
    }
}

// An empty optional and one holding a null pointer both come out as nullptr, so callers need a
// single test.
juce::Component* present(const std::optional<juce::Component*>& component)
{
    return component.has_value() ? *component : nullptr;
}

// A cell function that centres a band of the given height across each share.
internal::CellFunction makeBandCell(Orientation orientation, int bandHeight)
{
    // The returned function shortens the caller's area on each call, so successive calls walk
    // along it. A share 44 px high puts a 36 px band 4 px down; a share 30 px high gives -3, and
    // the band overhangs both edges equally.
    return [remove = internal::getRemoveFunction(orientation), bandHeight](juce::Rectangle<int>& area, int size) {
        const auto part = remove(area, size);
        return juce::Rectangle<int>(part.getX(), part.getY() + (part.getHeight() - bandHeight) / 2,
                                    part.getWidth(), bandHeight);
    };
}

// Places one control (and its caption) in its cell; false when the kind
// places nothing, so the caption stays where it is too.
bool placeControl(ItemKind kind, juce::Component& control, bool hasLabel, juce::Rectangle<int> cell)
{
    const int x = cell.getX();
    const int y = cell.getY();
    const int w = cell.getWidth();
    const int h = cell.getHeight();
    // The caption row is reserved whether or not a caption is given, so a
    // row of controls lines up with or without their captions.
    const int a = std::min(h, kLabelHeight);
    switch (kind)
    {
    case ItemKind::knob:
    {
        // In a 75 px cell a is 12 and g is 6, which leaves 57 px and puts the knob's top 18 px
        // down. In a lower cell the gap shrinks before the knob starts to overlap the caption row.
        const int g = std::min(h - a, kKnobGap);
        control.setBounds(x + (w - kKnobWidth) / 2, y + a + g + (h - a - g - kKnobHeight) / 2, kKnobWidth,
                          kKnobHeight);
        return true;
    }
    case ItemKind::textBoxSlider:
    {
        int e = 48;
        // A control given this kind explicitly may be of another type, and then keeps the 48 px
        // width.
        if (const auto* slider = dynamic_cast<const quillon2::gui_widgets::TextBoxModSlider*>(&control))
            e = boxWidthOf(*slider);
        // In a 36 px cell the slider's top lands 12 + 0 + 4 = 16 px down, so it ends 4 px below
        // the cell.
        control.setBounds(x + (w - e) / 2, y + a + (h - a - 24) / 2 + 4, e, 24);
        return true;
    }
    case ItemKind::onOffButton:
    {
        // Both switch sizes share one centre line. With a 36 px cell r is 24: the small switch
        // starts at 20 and is 8 high, the large one starts at 18 and is 12 high, and both centre
        // on 24. A control of another type is placed as the small switch.
        const int r = h - a;
        const auto* button = dynamic_cast<const widgets::LabeledOnOffButton*>(&control);
        if (button == nullptr || button->sizeStyle == 1)
            control.setBounds(x + (w - 16) / 2, y + a + (r + 4 - 12) / 2, 16, 8);
        else
            control.setBounds(x + (w - 20) / 2, y + a + (r - 12) / 2, 20, 12);
        return true;
    }
    case ItemKind::dottedSelector:
        control.setBounds(x + (w - 60) / 2, y + a + (h - a - 24) / 2 + 2, 60, 24);
        return true;
    case ItemKind::bar:
        control.setBounds(x, y + a, w, h - a);
        return true;
    case ItemKind::comboBox:
    {
        // Without a caption the box moves up to the caption row's edge.
        const int top = y + a + (hasLabel ? std::min(h - a, kKnobGap) : 0);
        // The clamp keeps the width from going negative in cells narrower than the two 8 px
        // margins.
        control.setBounds(x + 8, top, std::max(0, w - 16), 24);
        return true;
    }
    case ItemKind::none:
        break;
    }
    return false;
}
} // namespace

void splitRectangle(juce::Rectangle<int> area, std::vector<PartSpecification> parts,
                    std::vector<juce::Rectangle<int>>& slices, Orientation orientation, int gap)
{
    // Both checks come before the split, so a throw leaves the caller's slices untouched.
    if (parts.empty())
        throw std::out_of_range("splitRectangle: no parts");
    if (slices.size() < parts.size())
        throw std::out_of_range("splitRectangle: fewer output rectangles than parts");

    splitRectangleInto(area, parts, slices, orientation, gap);
}

std::vector<juce::Rectangle<int>> splitRectangleInHalves(Orientation orientation, juce::Rectangle<int> area, int gap)
{
    // Sized up front because splitRectangle writes into existing elements and throws when there
    // are too few.
    std::vector<juce::Rectangle<int>> halves(2);
    splitRectangle(area, {{1, SliceItem::proportional}, {1, SliceItem::proportional}}, halves, orientation, gap);
    return halves;
}

juce::Rectangle<int> sectionContentBounds(juce::Rectangle<int> area)
{
    // The 24 px taken off the height are 16 at the top and 8 at the bottom. A 100 x 60 area gives
    // 84 x 36 at offset (8, 16); a smaller one stops at zero size.
    return {area.getX() + 8, area.getY() + 16, std::max(0, area.getWidth() - 16), std::max(0, area.getHeight() - 24)};
}

ItemKind itemKindOf(juce::Component& component)
{
    auto* c = &component;
    // The tests run in order and the first match decides, so a class that fits several of them
    // takes the earliest kind.
    if (dynamic_cast<widgets::BaseKnob*>(c) != nullptr || dynamic_cast<widgets::CircleSlider*>(c) != nullptr
        || dynamic_cast<widgets::CubeSlider*>(c) != nullptr || dynamic_cast<widgets::OverdriveSlider*>(c) != nullptr
        || dynamic_cast<brennic::ConeSlider*>(c) != nullptr)
        return ItemKind::knob;
    if (dynamic_cast<quillon2::gui_widgets::TextBoxModSlider*>(c) != nullptr)
        return ItemKind::textBoxSlider;
    if (dynamic_cast<widgets::LabeledOnOffButton*>(c) != nullptr)
        return ItemKind::onOffButton;
    if (dynamic_cast<widgets::DottedRadioButtonGroupSelector*>(c) != nullptr)
        return ItemKind::dottedSelector;
    if (dynamic_cast<widgets::HorizontalSlider*>(c) != nullptr)
        return ItemKind::bar;
    if (dynamic_cast<juce::ComboBox*>(c) != nullptr)
        return ItemKind::comboBox;
    return ItemKind::none;
}

namespace internal
{
void layoutLabelsAndComponents(Orientation orientation, juce::Rectangle<int> area,
                               const std::vector<LabelAndComponent>& items, CellFunction cell)
{
    // With no items the division below would be by zero, and calling an empty std::function would
    // throw.
    if (items.empty() || !cell)
        return;
    const int share = getWidthOrHeightFunction(orientation)(area) / static_cast<int>(items.size());
    for (const auto& item : items)
    {
        // The cell is cut before the control is checked, so an item without a control still uses
        // up its share and the items after it keep their positions.
        const auto bounds = cell(area, share);
        auto* control = present(item.component);
        if (control == nullptr)
            continue;
        auto* label = present(item.label);
        // A kind named by the item wins over the one derived from the control's type.
        const auto kind = item.kind.value_or(itemKindOf(*control));
        if (!placeControl(kind, *control, label != nullptr, bounds))
            continue;
        if (label != nullptr)
        {
            // Only a custom cell function can get here with such a low cell, as the band cells are
            // 75 or 36 px high. A height of 8 gives d = -2.
            const int h = bounds.getHeight();
            // A cell lower than the caption keeps the caption centred on it.
            const int d = h < kLabelHeight ? (h - kLabelHeight) / 2 : 0;
            // The caption keeps its full width in a narrow cell: in a 60 px share it starts 20 px
            // to the left of the cell and reaches into the neighbouring ones.
            label->setBounds(bounds.getX() + (bounds.getWidth() - kLabelWidth) / 2, bounds.getY() + d, kLabelWidth,
                             kLabelHeight);
        }
    }
}
} // namespace internal

void layoutLabelsAndTallComponents(Orientation orientation, juce::Rectangle<int> area,
                                   const std::vector<LabelAndComponent>& items)
{
    internal::layoutLabelsAndComponents(orientation, area, items, makeBandCell(orientation, kTallCellHeight));
}

void layoutLabelsAndShortComponents(Orientation orientation, juce::Rectangle<int> area,
                                    const std::vector<LabelAndComponent>& items)
{
    internal::layoutLabelsAndComponents(orientation, area, items, makeBandCell(orientation, kShortCellHeight));
}

void layoutLabelsAndShortComponents(juce::Rectangle<int> area, juce::Component& label,
                                    quillon2::gui_widgets::TextBoxModSlider& slider)
{
    layoutLabelsAndShortComponents(Orientation::horizontal, area, {{&label, &slider, std::nullopt}});
}

void layoutHeaderAndShortComponents(juce::Rectangle<int> area, const LabelAndComponent& header,
                                    std::vector<LabelAndComponent> items, const HeaderPlacement& placement)
{
    const int x = area.getX();
    const int y = area.getY();
    const int w = area.getWidth();
    const int h = area.getHeight();
    // The control row has priority: an area of 48 px or less leaves the header no height. At 200
    // px the header gets 152.
    const int m = std::min(h, kHeaderStripHeight);
    const juce::Rectangle<int> headerPart(x, y, w, h - m);
    auto available = headerPart;
    if (auto* label = present(header.label))
    {
        // The title sits at the bottom of a 20 px strip, at most 12 px high.
        const int s = std::min(h - m, 20);
        // In a full strip s is 20 and t is 12, so the title starts 8 px down and the free area
        // begins at 20.
        const int t = std::min(s, kLabelHeight);
        label->setBounds(x, y + s - t, w, t);
        available = {x, y + s, w, h - m - s};
    }
    // Starts from the whole header part, title strip included. Without a placement function the
    // control therefore fills that part, and only the function can move it below the title.
    auto bounds = headerPart;
    if (placement)
        placement(bounds, available);
    if (auto* control = present(header.component))
        control->setBounds(bounds);
    // A full strip passes on 44 px, in which the 36 px cell sits 4 px down. A text-box slider then
    // spans 20 to 44 of the 48 px strip, which leaves room for its overhang below the cell.
    layoutLabelsAndShortComponents(Orientation::horizontal,
                                   {x + 8, y + h - m, std::max(0, w - 16), std::max(0, m - 4)}, items);
}

void layoutEnvelopeSliderRow(juce::Rectangle<int> row, juce::Component& sliderLabel,
                             quillon2::gui_widgets::TextBoxModSlider& slider, juce::Component& line,
                             juce::Component& toggleLabel, widgets::LabeledOnOffButton& toggle)
{
    const auto halves = splitRectangleInHalves(Orientation::horizontal, row, 0);
    const auto& left = halves[0];
    const auto& right = halves[1];

    // Already centred to the short cell's height, so the band function adds no further offset.
    layoutLabelsAndShortComponents({left.getX(), left.getY() + (left.getHeight() - kShortCellHeight) / 2,
                                    left.getWidth(), kShortCellHeight},
                                   sliderLabel, slider);

    const int rowTop = right.getY() + (right.getHeight() - kShortCellHeight) / 2;
    toggleLabel.setBounds(right.getX() + (right.getWidth() - kLabelWidth) / 2, rowTop, kLabelWidth, kLabelHeight);
    // These are the offsets placeControl yields for a 36 px cell, written out because the switch
    // is placed directly here. A change there has to be repeated here to keep both halves level.
    if (toggle.sizeStyle == 1)
        toggle.setBounds(right.getX() + (right.getWidth() - 16) / 2, rowTop + 20, 16, 8);
    else
        toggle.setBounds(right.getX() + (right.getWidth() - 20) / 2, rowTop + 18, 20, 12);

    // Comes last because the line is derived from the slider and switch bounds just set.
    setConnectorLineBounds(line, slider, toggle);
}

void setConnectorLineBounds(juce::Component& line, const quillon2::gui_widgets::TextBoxModSlider& slider,
                            const juce::Component& target)
{
    // Positions are relative to a component's parent, so line, slider and target need a common one
    // for the result to fit.
    const int boxWidth = boxWidthOf(slider);
    const int rowHeight = std::min(slider.getHeight(), slider.maxBoxHeight);
    // From the right edge of the box, which is centred in the slider, at the
    // middle of the box's 12 px text row.
    const int x = slider.getX() + (slider.getWidth() - boxWidth) / 2 + boxWidth;
    // For a slider 24 px high with a maxBoxHeight of 16, rowHeight is 16 and the line lies 6 + 2 =
    // 8 px below the slider's top.
    const int y = slider.getY() + 6 + (rowHeight - 12) / 2;
    line.setBounds(x, y, target.getX() - x, 1);
}

void setKnobConnectorLineBounds(juce::Component& line, const widgets::BaseKnob& knob, int endX)
{
    // At most 41 px of the knob's height count as dial. A knob 57 px high gives d = 40, and the
    // line lies 21 px below its top.
    const int d = std::max(0, std::min(knob.getHeight(), 41) - 1);
    const int w = knob.getWidth();
    const int centreX = knob.getX() + w / 2;
    const int y = knob.getY() + d / 2 + 1;
    // Starts just outside the dial's ring, whose inset differs between the
    // compact and the full drawing.
    const float offset = (knob.compact ? 4.0f : 6.85f) + static_cast<float>(std::min(d, w)) * 0.5f
                         - (knob.compact ? 3.0f : 6.5f) - 2.0f;
    // The cast drops the fraction. With d = 40 and a 56 px wide knob, the compact form gives 4 +
    // 20 - 3 - 2 = 19 px from the centre and the full form 18.35, cut to 18.
    const int x = centreX + static_cast<int>(offset);
    line.setBounds(x, y, endX - x, 1);
}
} // namespace linqora::vostrel
