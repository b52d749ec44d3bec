/*
 * Places the parts of a kit synth's window content by cutting rectangles off the header and the
 * body in turn. The three entry points all end in layOutKitSynthContentAs and differ only in the
 * arrangement they pass. There the left-hand items are cut first, then layOutRightHandItems works
 * inward from the right end, so a squeezed header leaves the last items without width. Below the
 * header the footer is cut first, layOutStrip then takes its share of the same area, and the pages
 * get what remains. The order of the calls is therefore part of the geometry.
 */
#include "editor/components/window/KitSynthLayout.h"

#include "editor/components/window/LayoutSteps.h"
#include "editor/components/window/MainContentComponent.h"

#include <algorithm>

namespace linqora::editor_window
{
namespace
{
using Item = KitSynthArrangement::Item;
constexpr int kHeaderHeight = 32;
constexpr int kZoomSlot = 60;
constexpr int kTotalRecallSlot = 60;
constexpr int kToggleWidth = 38;
constexpr int kSidechainInset = 2;
constexpr int kSidechainNarrower = 8;
constexpr int kCaptureDrop = 2;
constexpr int kFooterHeight = 40;
constexpr int kStripHeight = 60;
// The pads and the keyboard side by side: the pads from near the left edge,
// the keys a little right of them.
constexpr int kBesidePadsX = 2;
constexpr int kBesidePadsWidth = 726;
constexpr int kPadsToKeys = 4;
constexpr int kBesideKeysWidth = 465;
constexpr int kPagesGap = 4;
constexpr int kPagesNarrower = 8;
constexpr int kItemHeight = 16;
constexpr int kLabelWidth = 1200;
namespace view = view_settings;

juce::Rectangle<int> centred(juce::Rectangle<int> slot, int width)
{
    return slot.withSizeKeepingCentre(width, kItemHeight);
}

void layOutRightHandItems(MainContentComponent& c, const KitSynthArrangement& a, juce::Rectangle<int>& header)
{
    const int hh = header.getHeight();
    for (const auto& slot : a.fromTheRight)
    {
        // An item its window lacks takes no slot.
        if ((slot.item == Item::padsToggle && c.padsToggle == nullptr)
            || (slot.item == Item::capture && c.audioCaptureButton == nullptr))
            continue;
        // The shift moves the item alone: its slot is already cut from the header, so the next
        // item still starts at the unshifted edge.
        auto place = takeRight(header, slot.width).translated(slot.shift, 0);
        switch (slot.item)
        {
        case Item::sectionTabs:
            c.sectionTabBar.setBounds(place);
            break;
        case Item::keyboardToggle:
            c.keyboardToggle->setBounds(place);
            break;
        case Item::padsToggle:
            c.padsToggle->setBounds(place.removeFromLeft(std::min(kToggleWidth, place.getWidth())));
            break;
        case Item::sidechain:
            // In a 40-pixel slot of the 32-pixel header the button becomes 32 by 28 pixels. The
            // max calls keep a squeezed slot or header from asking for a negative size.
            c.sidechainButton.setBounds(place.getX() + kSidechainInset, std::min(kSidechainInset, hh),
                                        std::max(place.getWidth() - kSidechainNarrower, 0),
                                        std::max(hh - 2 * kSidechainInset, 0));
            break;
        case Item::capture:
            c.audioCaptureButton->setBounds(place.getX(), std::min(kCaptureDrop, hh), place.getWidth(),
                                            std::max(hh - kCaptureDrop, 0));
            break;
        case Item::syncSettings:
            c.syncSettings.setBounds(place);
            break;
        case Item::gap:
            break;
        }
    }
}

// Cuts the strip out of area only while it has something to show, so a closed strip leaves its
// height to the pages, which are laid out afterwards from the same rectangle.
void layOutStrip(MainContentComponent& c, const KitSynthArrangement& a, juce::Rectangle<int>& area)
{
    const int width = c.getWidth();
    const auto& model = c.getModel();
    // A window whose height follows the toggle shows the strip the toggle
    // says; the others what the stored flag says.
    const bool keyboardOn =
        model.sizeFollowsKeyboardToggle ? c.keyboardToggle->getToggleState() : c.opened(model.keyboardProperty);
    if (model.strip == EditorModel::Strip::keyboardBesidePads)
    {
        if (keyboardOn)
        {
            const auto strip = area.removeFromBottom(std::min(kStripHeight, area.getHeight()));
            // At a width of 1209 the pads take 726 pixels, and the keys start at 726 + 4 = 730 and
            // are 465 wide, ending at 1195. A narrower window shortens the keys first, down to
            // nothing, and only then the pads.
            const int pads = std::min(width, kBesidePadsWidth);
            const int gap = std::min(width - pads, kPadsToKeys);
            c.pads.setBounds(kBesidePadsX, strip.getY(), pads, strip.getHeight());
            c.keyboard.setBounds(pads + gap, strip.getY(), std::min(width - pads - gap, kBesideKeysWidth),
                                 strip.getHeight());
        }
        else
        {
            c.pads.setBounds({});
            c.keyboard.setBounds({});
        }
        c.pads.setVisible(keyboardOn);
        c.keyboard.setVisible(keyboardOn);
        return;
    }

    // At most one of the two fills the strip; the keyboard wins.
    const bool showPads = ! keyboardOn && c.padsToggle != nullptr && c.opened(view::OpenedPads);
    juce::Rectangle<int> strip;
    if (keyboardOn || showPads)
        strip = area.removeFromBottom(std::min(kStripHeight, area.getHeight())).withX(0).withWidth(
            std::min(a.stripWidth, width));
    c.keyboard.setBounds(keyboardOn ? strip : juce::Rectangle<int>());
    c.pads.setBounds(showPads ? strip : juce::Rectangle<int>());
    c.keyboard.setVisible(keyboardOn);
    c.pads.setVisible(showPads);
}
} // namespace

void layOutKitSynthContent(MainContentComponent& c) { layOutKitSynthContentAs(c, {}); }

void layOutKitSynthContentWithHeaderWidth(MainContentComponent& c, int headerWidth)
{
    layOutKitSynthContentAs(c, {.headerWidth = headerWidth});
}

void layOutKitSynthContentAs(MainContentComponent& c, const KitSynthArrangement& a)
{
    const int width = c.getWidth();
    auto area = c.getLocalBounds();
    auto header = area.removeFromTop(std::min(kHeaderHeight, area.getHeight()));
    // The default headerWidth is the largest int, which the clamp turns into the full width.
    header.setWidth(std::clamp(a.headerWidth, 0, header.getWidth()));
    const int hh = header.getHeight();

    c.logo.setBounds(takeLeft(header, a.logoWidth));
    // Only the chosen branch is evaluated, so a fixed zoomPlace cuts nothing and the unit slot
    // begins right after the logo.
    c.scaleSelector.setBounds(a.zoomPlace ? *a.zoomPlace : centred(takeLeft(header, kZoomSlot), kZoomSlot));
    const auto unit = takeLeft(header, a.unitSlot);
    // With the defaults the slot starts at 200 + 60 = 260 and the selector at 270. A 270-pixel
    // slot would have 20 pixels to spare and move it 10 further.
    c.deviceSelector.setBounds(unit.getX() + a.unitInset + (unit.getWidth() - a.unitInset - a.unitWidth) / 2,
                               unit.getY() + (hh - kItemHeight) / 2, a.unitWidth, kItemHeight);
    const auto recall = takeLeft(header, kTotalRecallSlot);
    // The slot is cut in the standalone program too, where the button gets no area, so the other
    // items have the same room in both.
    c.totalRecallButton.setBounds(c.isStandalone() ? juce::Rectangle<int>() : centred(recall, kTotalRecallSlot));
    layOutRightHandItems(c, a, header);

    c.footer.setBounds(area.removeFromBottom(std::min(kFooterHeight, area.getHeight())));
    layOutStrip(c, a, area);

    // At 1209 by 612 with the strip closed, 540 pixels remain, giving pages 536 high from y 36. At
    // 672 with the strip open the strip takes the extra 60, so the pages keep their size.
    c.sectionPages.setBounds(0, hh + kPagesGap, std::max(width - kPagesNarrower, 0),
                             std::max(area.getHeight() - kPagesGap, 0) + a.pagesUnderlap);
    if (a.placeNoticeLabel)
        c.disconnectedLabel.setBounds(0, hh, kLabelWidth, area.getHeight());
    if (c.welcomeScreen != nullptr)
        c.welcomeScreen->setBounds(c.getLocalBounds());
}
} // namespace linqora::editor_window
