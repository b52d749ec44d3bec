#include "editor/components/window/KitSynthLayout.h"

#include "editor/components/window/LayoutSteps.h"
#include "editor/components/window/MainContentComponent.h"

#include <algorithm>

namespace linqora::editor_window
{
namespace
{
constexpr int kHeaderHeight = 32;
constexpr int kLogoWidth = 200;
constexpr int kZoomSlot = 60;
constexpr int kUnitSlot = 250;
constexpr int kUnitCut = 10;
constexpr int kTotalRecallSlot = 60;
constexpr int kSectionTabsWidth = 186;
constexpr int kTabsGap = 32;
constexpr int kToggleWidth = 38;
constexpr int kButtonSlot = 40;
constexpr int kSidechainInset = 2;
constexpr int kSidechainNarrower = 8;
constexpr int kCaptureDrop = 2;
constexpr int kSyncGap = 28;
constexpr int kSyncWidth = 160;
constexpr int kFooterHeight = 40;
constexpr int kStripHeight = 60;
constexpr int kStripWidth = 1200;
constexpr int kPagesGap = 4;
constexpr int kPagesNarrower = 8;
constexpr int kItemHeight = 16;
constexpr int kLabelWidth = 1200;
namespace view = view_settings;

juce::Rectangle<int> centred(juce::Rectangle<int> slot, int width)
{
    return slot.withSizeKeepingCentre(width, kItemHeight);
}
} // namespace

void layOutKitSynthContent(MainContentComponent& c) { layOutKitSynthContentWithHeaderWidth(c, c.getWidth()); }

void layOutKitSynthContentWithHeaderWidth(MainContentComponent& c, int headerWidth)
{
    const int width = c.getWidth();
    auto area = c.getLocalBounds();
    auto header = area.removeFromTop(std::min(kHeaderHeight, area.getHeight()));
    header.setWidth(std::clamp(headerWidth, 0, header.getWidth()));
    const int hh = header.getHeight();

    c.logo.setBounds(takeLeft(header, kLogoWidth));
    c.scaleSelector.setBounds(centred(takeLeft(header, kZoomSlot), kZoomSlot));
    auto unit = centred(takeLeft(header, kUnitSlot), kUnitSlot);
    unit.removeFromLeft(kUnitCut);
    c.deviceSelector.setBounds(unit);
    const auto recall = takeLeft(header, kTotalRecallSlot);
    c.totalRecallButton.setBounds(c.isStandalone() ? juce::Rectangle<int>() : centred(recall, kTotalRecallSlot));

    c.sectionTabBar.setBounds(takeRight(header, kSectionTabsWidth));
    takeRight(header, kTabsGap);
    c.keyboardToggle->setBounds(takeRight(header, kToggleWidth));
    if (c.padsToggle != nullptr)
    {
        auto padsSlot = takeRight(header, kButtonSlot);
        c.padsToggle->setBounds(padsSlot.removeFromLeft(std::min(kToggleWidth, padsSlot.getWidth())));
    }
    const auto sidechain = takeRight(header, kButtonSlot);
    c.sidechainButton.setBounds(sidechain.getX() + kSidechainInset, std::min(kSidechainInset, hh),
                                std::max(sidechain.getWidth() - kSidechainNarrower, 0),
                                std::max(hh - 2 * kSidechainInset, 0));
    if (c.audioCaptureButton != nullptr)
    {
        const auto capture = takeRight(header, kButtonSlot);
        c.audioCaptureButton->setBounds(capture.getX(), std::min(kCaptureDrop, hh), capture.getWidth(),
                                        std::max(hh - kCaptureDrop, 0));
    }
    takeRight(header, kSyncGap);
    c.syncSettings.setBounds(takeRight(header, kSyncWidth));

    c.footer.setBounds(area.removeFromBottom(std::min(kFooterHeight, area.getHeight())));

    // At most one of the two fills the strip; the keyboard wins.
    const bool showKeyboard = c.opened(c.getModel().keyboardProperty);
    const bool showPads = ! showKeyboard && c.padsToggle != nullptr && c.opened(view::OpenedPads);
    juce::Rectangle<int> strip;
    if (showKeyboard || showPads)
        strip = area.removeFromBottom(std::min(kStripHeight, area.getHeight())).withX(0).withWidth(
            std::min(kStripWidth, width));
    c.keyboard.setBounds(showKeyboard ? strip : juce::Rectangle<int>());
    c.pads.setBounds(showPads ? strip : juce::Rectangle<int>());
    c.keyboard.setVisible(showKeyboard);
    c.pads.setVisible(showPads);

    c.sectionPages.setBounds(0, hh + kPagesGap, std::max(width - kPagesNarrower, 0),
                             std::max(area.getHeight() - kPagesGap, 0));
    c.disconnectedLabel.setBounds(0, hh, kLabelWidth, area.getHeight());
    if (c.welcomeScreen != nullptr)
        c.welcomeScreen->setBounds(c.getLocalBounds());
}
} // namespace linqora::editor_window
