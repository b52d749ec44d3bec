/*
 * Pins the pixel arithmetic of the layout functions by running them on small rectangles and real
 * widgets and comparing the bounds that come out. The first tests cover plain rectangle splitting,
 * the later ones the placing of captions, controls, headers and connector lines. Most tests walk a
 * table of cases, each traced so that a failure names its row. Outputs are often preset to a
 * marker rectangle, which tells an item that was skipped from one that was placed. The same
 * measures recur across the tables, such as a 12 px caption row, a 36 px short band and a 75 px
 * tall band, so changing one of them shifts expected values in several tests.
 */
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/DottedRadioButtonGroupSelector.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/HorizontalSlider.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "models/brennic/widgets/ConeSlider.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace linqora::vostrel
{
namespace
{
using Rect = juce::Rectangle<int>;
using quillon2::gui_widgets::TextBoxModSlider;

// Rectangles compared as text, so a failure shows the bounds.
std::vector<std::string> texts(const std::vector<Rect>& rectangles)
{
    std::vector<std::string> out;
    for (const auto& r : rectangles)
        out.push_back(r.toString().toStdString());
    return out;
}

std::string text(const Rect& r) { return r.toString().toStdString(); }
std::string boundsOf(const juce::Component& c) { return text(c.getBounds()); }

// The first number is a length in pixels here, but in a weighted part it is a share of whatever
// the fixed parts and gaps leave over.
PartSpecification fixedPart(int length) { return {length, SliceItem::fixed}; }
PartSpecification weightedPart(int weight) { return {weight, SliceItem::proportional}; }

// Where a rectangle the split must not touch starts out.
const Rect untouched(-7, -7, 3, 3);

TEST(SplitRectangleTest, CutsFixedAndWeightedPartsInOrderWithGaps)
{
    struct Case
    {
        const char* what;
        Rect area;
        std::vector<PartSpecification> parts;
        Orientation orientation;
        int gap;
        // One rectangle per part, in part order; the marker stands for a part the split must skip.
        std::vector<Rect> expected;
    };
    // Fixed lengths and gaps come off first, then the weights divide the rest, rounded down. In
    // the first case 100 - 16 - 2 * 4 = 76, so each weight gets 38 and the parts start at 0, 20
    // and 62. When space runs out, positions stop at the end of the area: 18 px plus a gap of 4 in
    // 20 px puts the last part at x 20 with width 0.
    const Case cases[] = {
        {"16 fixed and two weights, gap 4: 0-15, 20-57, 62-99", {0, 0, 100, 20},
         {fixedPart(16), weightedPart(1), weightedPart(1)}, Orientation::horizontal, 4,
         {{0, 0, 16, 20}, {20, 0, 38, 20}, {62, 0, 38, 20}}},
        {"two weights over an odd length leave the last pixel free", {0, 0, 101, 20},
         {weightedPart(1), weightedPart(1)}, Orientation::horizontal, 0, {{0, 0, 50, 20}, {50, 0, 50, 20}}},
        {"only fixed parts leave the rest free", {5, 3, 100, 20}, {fixedPart(10), fixedPart(20)},
         Orientation::horizontal, 2, {{5, 3, 10, 20}, {17, 3, 20, 20}}},
        {"a fixed part larger than what is left gets the rest, the next nothing", {0, 0, 50, 20},
         {fixedPart(30), fixedPart(40), fixedPart(10)}, Orientation::horizontal, 0,
         {{0, 0, 30, 20}, {30, 0, 20, 20}, {50, 0, 0, 20}}},
        {"40 x 100 vertically: heights 16 and 84", {0, 0, 40, 100}, {fixedPart(16), weightedPart(1)},
         Orientation::vertical, 0, {{0, 0, 40, 16}, {0, 16, 40, 84}}},
        {"weights 1 and 3 over 100 px", {0, 0, 100, 8}, {weightedPart(1), weightedPart(3)},
         Orientation::horizontal, 0, {{0, 0, 25, 8}, {25, 0, 75, 8}}},
        {"a part of another kind keeps its rectangle and takes no length", {0, 0, 100, 20},
         {fixedPart(10), {5, 7}, weightedPart(1)}, Orientation::horizontal, 0,
         {{0, 0, 10, 20}, untouched, {10, 0, 90, 20}}},
        {"fixed parts and gaps beyond the length leave weights empty", {0, 0, 20, 20},
         {fixedPart(18), weightedPart(1)}, Orientation::horizontal, 4, {{0, 0, 18, 20}, {20, 0, 0, 20}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One more rectangle than parts: it is not the split's to touch.
        std::vector<Rect> slices(c.parts.size() + 1, untouched);
        splitRectangle(c.area, c.parts, slices, c.orientation, c.gap);
        auto expected = c.expected;
        // The extra slot has to come back unchanged: a longer output list is accepted, and writing
        // stops after the last part.
        expected.push_back(untouched);
        EXPECT_EQ(texts(slices), texts(expected));
    }
}

// There must be at least one part and at least as many output rectangles as parts.
TEST(SplitRectangleTest, AnEmptyPartListOrAShortOutputListThrows)
{
    std::vector<Rect> none;
    std::vector<Rect> two(2, untouched);
    EXPECT_THROW(splitRectangle({0, 0, 100, 10}, {}, two, Orientation::horizontal, 0), std::out_of_range);
    EXPECT_THROW(splitRectangle({0, 0, 100, 10}, {weightedPart(1)}, none, Orientation::horizontal, 0),
                 std::out_of_range);
    // Two of these three parts would fit into the output, so this case tells a check made before
    // any writing from a failure halfway. The last expectation demands the former.
    EXPECT_THROW(splitRectangle({0, 0, 100, 10}, {weightedPart(1), fixedPart(2), fixedPart(3)}, two,
                                Orientation::vertical, 0),
                 std::out_of_range);
    EXPECT_EQ(texts(two), texts({untouched, untouched}));
}

TEST(SplitRectangleTest, HalvesAndSectionContent)
{
    // The gap comes off before halving: 101 - 5 = 96 gives 48 px each, and the second half starts
    // at 48 + 5 = 53 and ends exactly at 101.
    EXPECT_EQ(texts(splitRectangleInHalves(Orientation::horizontal, {0, 0, 101, 10}, 5)),
              texts({{0, 0, 48, 10}, {53, 0, 48, 10}}));
    EXPECT_EQ(texts(splitRectangleInHalves(Orientation::vertical, {2, 4, 30, 80}, 0)),
              texts({{2, 4, 30, 40}, {2, 44, 30, 40}}));

    struct Case
    {
        Rect area;
        Rect expected;
    };
    // The content is inset by 8 px left, right and at the bottom and by 16 px at the top, so 100 x
    // 50 becomes 84 x 26. An area smaller than the insets still moves its origin by (8, 16), but
    // its size stops at zero instead of going negative.
    const Case cases[] = {
        {{10, 20, 100, 50}, {18, 36, 84, 26}},
        {{0, 0, 16, 24}, {8, 16, 0, 0}},
        {{5, 5, 0, 0}, {13, 21, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(text(c.area));
        EXPECT_EQ(text(sectionContentBounds(c.area)), text(c.expected));
    }
}

class LabelLayoutTest : public widgets::testing::FamilyLookAndFeelTest
{
protected:
    // Builds an item from pointers to objects the calling test owns, so those must outlive the
    // layout call. A null label leaves the field at its default, meaning no caption. Without a
    // kind, the layout has to work it out from the control's type.
    static LabelAndComponent item(juce::Component* label, juce::Component& control,
                                  std::optional<ItemKind> kind = std::nullopt)
    {
        LabelAndComponent result;
        if (label != nullptr)
            result.label = label;
        result.component = &control;
        result.kind = kind;
        return result;
    }
};

TEST_F(LabelLayoutTest, FourKnobsInATallRowSitUnderTheirCaptions)
{
    // The items refer to these widgets by address. Holding them through unique_ptr keeps the
    // addresses valid while the vectors grow.
    std::vector<std::unique_ptr<widgets::UniversalKnob>> knobs;
    std::vector<std::unique_ptr<juce::Label>> labels;
    std::vector<LabelAndComponent> items;
    for (int i = 0; i < 4; ++i)
    {
        knobs.push_back(std::make_unique<widgets::UniversalKnob>());
        labels.push_back(std::make_unique<juce::Label>());
        items.push_back(item(labels.back().get(), *knobs.back()));
    }
    // The area is exactly as high as the tall band, so no vertical centring comes in. Each of the
    // four items gets 400 / 4 = 100 px of width.
    layoutLabelsAndTallComponents(Orientation::horizontal, {10, 5, 400, 75}, items);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(boundsOf(*labels[static_cast<std::size_t>(i)]), text({10 + 100 * i, 5, 100, 12}));
        // The knob is centred across its cell, (100 - 56) / 2 = 22, and its bottom edge meets the
        // end of the band: 18 + 57 = 75.
        EXPECT_EQ(boundsOf(*knobs[static_cast<std::size_t>(i)]), text({10 + 100 * i + 22, 5 + 18, 56, 57}));
    }
}

TEST_F(LabelLayoutTest, EachKindOfControlHasItsPlaceInItsCell)
{
    struct Case
    {
        const char* what;
        // A factory rather than a widget, so each case builds a fresh control when its turn comes.
        std::function<std::unique_ptr<juce::Component>()> make;
        bool withLabel;
        bool tall;
        Rect expected;
        Rect expectedLabel;
        // Left out by most rows, which then test the choice by type. This differs from giving
        // ItemKind::none, which leaves both control and caption where they were.
        std::optional<ItemKind> kind = std::nullopt;
    };
    // The box is 24, 32 or 48 px wide for sizes 0, 1 and 5, and centred, so x is 38, 34 or 26. It
    // is 24 px high and sits 4 px below centre: in the short cell 12 + 0 + 4 = 16, in the tall one
    // 24 + 19 + 4 = 47, where 19 is (63 - 24) / 2 rounded down.
    const auto textBox = [](int boxSize) {
        // The size is captured by value because the returned factory runs after the outer call has
        // ended.
        return [boxSize] {
            auto slider = std::make_unique<TextBoxModSlider>();
            slider->style.boxSize = boxSize;
            return std::unique_ptr<juce::Component>(std::move(slider));
        };
    };
    // The switch measures 16 x 8 for style 1 and 20 x 12 for style 2, centred in the 24 px below
    // the caption: y is 12 + 8 = 20 or 12 + 6 = 18.
    const auto onOff = [](int sizeStyle) {
        return [sizeStyle] {
            auto button = std::make_unique<widgets::LabeledOnOffButton>();
            button->sizeStyle = sizeStyle;
            return std::unique_ptr<juce::Component>(std::move(button));
        };
    };
    // A knob of 56 x 57 is centred below the caption row and then lowered by 3 px. In the tall
    // cell 63 px remain below y 24, so y is 24 + 3 + 3 = 30. In the short cell 24 px remain, and
    // 12 - 16.5 + 3 = -1.5 truncates to -1, so the knob reaches up over the caption row.
    const auto knob = [] { return std::unique_ptr<juce::Component>(std::make_unique<widgets::UniversalKnob>()); };
    // The combo box is inset by 8 px on both sides, 100 - 16 = 84. Its y depends on whether it has
    // a caption: 18 with one, 12 without.
    const auto combo = [] { return std::unique_ptr<juce::Component>(std::make_unique<juce::ComboBox>()); };
    // A bare component matches no type rule, so it shows both the fallback of leaving things alone
    // and the effect of a kind given in the item.
    const auto plain = [] { return std::make_unique<juce::Component>(); };
    const Rect caption(0, 0, 100, 12);
    // The 75 px band is centred in 100 px: 25 / 2 = 12.5, rounded down to 12.
    const Rect tallCaption(0, 12, 100, 12);
    // A tall cell of 100 x 100 is the 75 px band from y 12; a short one of
    // 100 x 36 the whole area.
    const Case cases[] = {
        {"knob in a tall cell, centred in the band", knob, true, true, {22, 30, 56, 57}, tallCaption},
        {"knob without a caption keeps the 12 px row", knob, false, true, {22, 30, 56, 57}, untouched},
        {"knob in a short cell, truncated toward zero", knob, true, false, {22, -1, 56, 57}, caption},
        {"circle slider",
         [] { return std::unique_ptr<juce::Component>(std::make_unique<widgets::CircleSlider>()); }, true, false,
         {22, -1, 56, 57}, caption},
        {"cube slider", [] { return std::unique_ptr<juce::Component>(std::make_unique<widgets::CubeSlider>()); },
         true, false, {22, -1, 56, 57}, caption},
        {"overdrive slider",
         [] { return std::unique_ptr<juce::Component>(std::make_unique<widgets::OverdriveSlider>()); }, true, false,
         {22, -1, 56, 57}, caption},
        {"cone slider", [] { return std::unique_ptr<juce::Component>(std::make_unique<brennic::ConeSlider>()); },
         true, false, {22, -1, 56, 57}, caption},
        {"text-box slider of size 0", textBox(0), true, false, {38, 16, 24, 24}, caption},
        {"text-box slider of size 1", textBox(1), true, false, {34, 16, 32, 24}, caption},
        {"text-box slider of size 5", textBox(5), true, false, {26, 16, 48, 24}, caption},
        {"text-box slider in a tall cell", textBox(1), true, true, {34, 12 + 12 + 19 + 4, 32, 24}, tallCaption},
        {"small on/off switch", onOff(1), true, false, {42, 20, 16, 8}, caption},
        {"large on/off switch", onOff(2), true, false, {40, 18, 20, 12}, caption},
        {"dotted selector",
         [] { return std::unique_ptr<juce::Component>(std::make_unique<widgets::DottedRadioButtonGroupSelector>()); },
         true, false, {20, 14, 60, 24}, caption},
        {"horizontal bar",
         [] {
             return std::unique_ptr<juce::Component>(
                 std::make_unique<widgets::HorizontalSlider>("Bar", juce::Justification::centredLeft));
         },
         true, false, {0, 12, 100, 24}, caption},
        {"combo box with a caption: 6 px below the row", combo, true, false, {8, 18, 84, 24}, caption},
        {"combo box without a caption: right below the row", combo, false, false, {8, 12, 84, 24}, untouched},
        {"a type no rule knows stays, caption too", plain, true, false, untouched, untouched},
        {"a kind given in the item overrides the type", plain, true, false, {22, -1, 56, 57}, caption,
         ItemKind::knob},
        {"a text-box slider given the bar kind is a bar", textBox(0), true, false, {0, 12, 100, 24}, caption,
         ItemKind::bar},
        {"a knob given no kind stays", knob, true, false, untouched, untouched, ItemKind::none},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto control = c.make();
        juce::Label label;
        // Both start at the marker, so the rows that expect no move really test that nothing was
        // written.
        control->setBounds(untouched);
        label.setBounds(untouched);
        const std::vector<LabelAndComponent> items{item(c.withLabel ? &label : nullptr, *control, c.kind)};
        if (c.tall)
            layoutLabelsAndTallComponents(Orientation::horizontal, {0, 0, 100, 100}, items);
        else
            layoutLabelsAndShortComponents(Orientation::horizontal, {0, 0, 100, 36}, items);
        EXPECT_EQ(boundsOf(*control), text(c.expected));
        EXPECT_EQ(boundsOf(label), text(c.expectedLabel));
    }
}

TEST_F(LabelLayoutTest, SharesAreTruncatedAndItemsWithoutAControlKeepTheirCell)
{
    // Seven items in 100 px: 14 each, the last 2 px free.
    std::vector<std::unique_ptr<juce::Component>> bars;
    std::vector<LabelAndComponent> items;
    for (int i = 0; i < 7; ++i)
    {
        bars.push_back(std::make_unique<juce::Component>());
        items.push_back(item(nullptr, *bars.back(), ItemKind::bar));
    }
    // A bar fills its cell below the caption row even without a caption, which makes the share
    // itself visible: x steps by 14 and the height is 36 - 12 = 24.
    layoutLabelsAndShortComponents(Orientation::horizontal, {0, 0, 100, 36}, items);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(boundsOf(*bars[static_cast<std::size_t>(i)]), text({14 * i, 12, 14, 24})) << i;

    // The same vertically, in 100 px of height: each share is 14 px high and
    // the 36 px band is centred on it.
    layoutLabelsAndShortComponents(Orientation::vertical, {0, 0, 50, 100}, items);
    // The band is higher than its share, so its offset is (14 - 36) / 2 = -11 and neighbouring
    // bands overlap. The caption row then adds 12: the first bar starts at y 1.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(boundsOf(*bars[static_cast<std::size_t>(i)]), text({0, 14 * i - 11 + 12, 50, 24})) << i;

    // An item without a control takes its cell; its caption is not moved.
    juce::Label lonelyLabel;
    lonelyLabel.setBounds(untouched);
    LabelAndComponent empty;
    empty.label = &lonelyLabel;
    juce::Component second;
    // The item without a control still counts in the division, so the bar lands in the second
    // half, at x 100.
    layoutLabelsAndShortComponents(Orientation::horizontal, {0, 0, 200, 36},
                                   {empty, item(nullptr, second, ItemKind::bar)});
    EXPECT_EQ(boundsOf(lonelyLabel), text(untouched));
    EXPECT_EQ(boundsOf(second), text({100, 12, 100, 24}));
}

TEST_F(LabelLayoutTest, ACellLowerThanTheCaptionMovesTheCaptionUp)
{
    struct Case
    {
        int cellHeight;
        int labelY;
    };
    // The caption keeps its 12 px and is centred on a row cut down to the cell height. For 6 px
    // the shift is (6 - 12) / 2 = -3; for 11 px it is -0.5, which truncates to 0, so the caption
    // does not move.
    const Case cases[] = {{6, 10 - 3}, {11, 10}, {12, 10}, {0, 10 - 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cellHeight);
        juce::Label label;
        juce::Component control;
        // Calls the shared inner function directly because the slicing callback is what sets the
        // cell height. The callback must take its cell off the area it gets by reference, or a
        // following item would receive the same cell again.
        internal::layoutLabelsAndComponents(
            Orientation::horizontal, {0, 10, 100, 40}, {item(&label, control, ItemKind::bar)},
            [h = c.cellHeight](Rect& area, int size) { return area.removeFromLeft(size).withHeight(h); });
        EXPECT_EQ(boundsOf(label), text({0, c.labelY, 100, 12}));
        // The caption row takes at most the whole cell. None of these cells is higher than 12 px,
        // so the bar is left with height 0, at the cell's lower edge.
        const int row = std::min(c.cellHeight, 12);
        EXPECT_EQ(boundsOf(control), text({0, 10 + row, 100, c.cellHeight - row}));
    }
}

TEST_F(LabelLayoutTest, AHeaderTakesWhatTheComponentRowLeaves)
{
    struct Case
    {
        const char* what;
        Rect area;
        bool withTitle;
        Rect expectedTitle;
        // The whole header part, still including the title strip.
        Rect expectedBounds;    // given to the placement
        // The header part after the title strip has been cut off the top.
        Rect expectedAvailable; // given to the placement
        Rect expectedSlider;    // one size-0 text-box slider in the strip
    };
    // The component row claims 48 px: 4 above the 36 px strip and 8 below it. A height of 148
    // therefore leaves a 100 px header and puts the strip at y 104, while 58 leaves only 10 px,
    // all of which the title takes. At 40 px the header is empty and the strip starts at the top
    // of the area rather than above it.
    const Case cases[] = {
        {"a 40 px area: no header, the strip (x + 8, y, w - 16, 36)", {10, 20, 200, 40}, true, {10, 20, 200, 0},
         {10, 20, 200, 0}, {10, 20, 200, 0}, {18 + 80, 20 + 16, 24, 24}},
        {"title at the bottom of a 20 px strip", {0, 0, 300, 148}, true, {0, 8, 300, 12}, {0, 0, 300, 100},
         {0, 20, 300, 80}, {8 + 130, 104 + 16, 24, 24}},
        {"without a title the whole header part", {0, 0, 300, 148}, false, untouched, {0, 0, 300, 100},
         {0, 0, 300, 100}, {8 + 130, 104 + 16, 24, 24}},
        {"a low header gets a short title strip", {0, 0, 100, 58}, true, {0, 0, 100, 10}, {0, 0, 100, 10},
         {0, 10, 100, 0}, {8 + 30, 10 + 4 + 16, 24, 24}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::Label title;
        juce::Component graph;
        juce::Label sliderLabel;
        TextBoxModSlider slider;
        title.setBounds(untouched);
        LabelAndComponent header;
        if (c.withTitle)
            header.label = &title;
        header.component = &graph;
        Rect seenBounds;
        Rect seenAvailable;
        // The placement receives the bounds by reference, and what it leaves there becomes the
        // control's bounds. Shrinking the result by 1 px on each side makes it differ from both
        // inputs, so the check on the graph shows that the written value was used.
        layoutHeaderAndShortComponents(c.area, header, {item(&sliderLabel, slider)},
                                       [&](Rect& bounds, Rect available) {
                                           seenBounds = bounds;
                                           seenAvailable = available;
                                           bounds = available.reduced(1, 0);
                                       });
        EXPECT_EQ(boundsOf(title), text(c.expectedTitle));
        EXPECT_EQ(text(seenBounds), text(c.expectedBounds));
        EXPECT_EQ(text(seenAvailable), text(c.expectedAvailable));
        EXPECT_EQ(boundsOf(graph), text(c.expectedAvailable.reduced(1, 0)));
        EXPECT_EQ(boundsOf(slider), text(c.expectedSlider));
    }

    // Without a placement the control gets the header part.
    juce::Component graph;
    LabelAndComponent header;
    header.component = &graph;
    juce::Component bar;
    // An empty placement is allowed. With no title either, the graph fills the full 100 px header;
    // the bar spans the strip's width, 300 - 16 = 284.
    layoutHeaderAndShortComponents({0, 0, 300, 148}, header, {item(nullptr, bar, ItemKind::bar)}, {});
    EXPECT_EQ(boundsOf(graph), text({0, 0, 300, 100}));
    EXPECT_EQ(boundsOf(bar), text({8, 104 + 12, 284, 24}));
}

TEST_F(LabelLayoutTest, AnEnvelopeRowJoinsItsSliderAndSwitch)
{
    struct Case
    {
        const char* what;
        Rect row;
        int sizeStyle;
        Rect label, slider, toggleLabel, toggle, line;
    };
    // The row is halved, and each half centres a 100 px cell holding a 36 px band. For the offset
    // row the halves are 120 px wide from x 10 and 130, so the cells start at 20 and 140; 37 - 36
    // leaves half a pixel, which is dropped. The line runs from the box's right edge to the
    // switch: 142 - 62 = 80 for the small one, and 140 - 62 = 78 for the large one. Its y of 36 is
    // also the switch's vertical centre.
    const Case cases[] = {
        {"small switch", {0, 0, 200, 60}, 1, {0, 12, 100, 12}, {38, 28, 24, 24}, {100, 12, 100, 12},
         {142, 32, 16, 8}, {62, 36, 80, 1}},
        {"large switch", {0, 0, 200, 60}, 2, {0, 12, 100, 12}, {38, 28, 24, 24}, {100, 12, 100, 12},
         {140, 30, 20, 12}, {62, 36, 78, 1}},
        {"odd row, offset", {10, 5, 241, 37}, 1, {20, 5, 100, 12}, {58, 21, 24, 24}, {140, 5, 100, 12},
         {182, 25, 16, 8}, {82, 29, 100, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        juce::Label sliderLabel;
        TextBoxModSlider slider;
        juce::Component line;
        juce::Label toggleLabel;
        widgets::LabeledOnOffButton toggle;
        toggle.sizeStyle = c.sizeStyle;
        layoutEnvelopeSliderRow(c.row, sliderLabel, slider, line, toggleLabel, toggle);
        EXPECT_EQ(boundsOf(sliderLabel), text(c.label));
        EXPECT_EQ(boundsOf(slider), text(c.slider));
        EXPECT_EQ(boundsOf(toggleLabel), text(c.toggleLabel));
        EXPECT_EQ(boundsOf(toggle), text(c.toggle));
        EXPECT_EQ(boundsOf(line), text(c.line));
    }
}

TEST_F(LabelLayoutTest, TheSliderLineStartsAtTheRightEdgeOfItsBox)
{
    struct Case
    {
        const char* what;
        Rect slider;
        int boxSize;
        int maxBoxHeight;
        int targetX;
        Rect expected;
    };
    // The line starts at the slider's centre plus half the box width: 10 + 24 + 12 = 46 for size
    // 0. Its y is half the box height below the slider's top, the box being no higher than the
    // slider: 8 px for a limit of 16, but 5 px when the slider is only 10 px high. The width is
    // the target's x minus the start, and not less than zero.
    const Case cases[] = {
        {"size 0 in 48 x 24", {10, 20, 48, 24}, 0, 16, 150, {46, 28, 104, 1}},
        {"size 1 in 100 x 36", {10, 20, 100, 36}, 1, 16, 150, {76, 28, 74, 1}},
        {"size 2 in a slider lower than the box", {10, 20, 100, 10}, 2, 16, 150, {84, 25, 66, 1}},
        {"a taller box height", {10, 20, 100, 36}, 1, 30, 150, {76, 35, 74, 1}},
        {"a target left of the box gives no width", {10, 20, 48, 24}, 0, 16, 30, {46, 28, 0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextBoxModSlider slider;
        slider.setBounds(c.slider);
        slider.style.boxSize = c.boxSize;
        slider.maxBoxHeight = c.maxBoxHeight;
        juce::Component target;
        // The target sits at y 0, away from the slider, which shows that only its x matters and
        // the line's height comes from the slider.
        target.setBounds(c.targetX, 0, 10, 10);
        juce::Component line;
        setConnectorLineBounds(line, slider, target);
        EXPECT_EQ(boundsOf(line), text(c.expected));
    }
}

TEST_F(LabelLayoutTest, TheKnobLineStartsOutsideTheDial)
{
    struct Case
    {
        const char* what;
        bool compact;
        Rect knob;
        Rect expected;
    };
    // Knobs at (10, 20), lines to x 100.
    const Case cases[] = {
        {"56 x 57 full: offset 18.35 -> 18", false, {10, 20, 56, 57}, {38 + 18, 41, 100 - 56, 1}},
        {"56 x 57 compact: offset 19", true, {10, 20, 56, 57}, {38 + 19, 41, 100 - 57, 1}},
        {"20 x 10 full: offset 2.85 -> 2", false, {10, 20, 20, 10}, {22, 25, 78, 1}},
        {"a 1 px high knob: -1.65 truncates toward zero to -1", false, {10, 20, 30, 1}, {24, 21, 76, 1}},
        {"narrower than high: the width limits the dial", true, {10, 20, 30, 57}, {25 + 14, 41, 100 - 39, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        widgets::UniversalKnob knob;
        knob.setCompact(c.compact);
        knob.setBounds(c.knob);
        juce::Component line;
        // Unlike the slider line, this one takes the end as a plain x coordinate, so each expected
        // width is 100 minus the start.
        setKnobConnectorLineBounds(line, knob, 100);
        EXPECT_EQ(boundsOf(line), text(c.expected));
    }
}
} // namespace
} // namespace linqora::vostrel
