#include "models/quillon2/editor/Quillon2Editor.h"

#include "Quillon2EditorImageData.h"
#include "editor/components/window/LayoutSteps.h"
#include "editor/widgets/LogoPart.h"
#include "models/quillon2/editor/EditorPages.h"
#include "models/quillon2/editor/panels/PadButton.h"

#include <algorithm>

namespace linqora::quillon2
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
using editor_window::takeLeft;
using editor_window::takeRight;
namespace view = editor_window::view_settings;

juce::Rectangle<int> centred(juce::Rectangle<int> slot, int width)
{
    return slot.withSizeKeepingCentre(width, kItemHeight);
}
} // namespace

juce::Path Quillon2EditorModel::makeLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::Quillon2Logo_svg,
                                           static_cast<size_t>(image_data::Quillon2Logo_svgSize));
}

void layOutMainContent(editor_window::MainContentComponent& c)
{
    const int width = c.getWidth();
    auto area = c.getLocalBounds();
    auto header = area.removeFromTop(std::min(kHeaderHeight, area.getHeight()));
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
    auto padsSlot = takeRight(header, kButtonSlot);
    c.padsToggle->setBounds(padsSlot.removeFromLeft(std::min(kToggleWidth, padsSlot.getWidth())));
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
    const bool showKeyboard = c.opened(view::OpenedKeyboard);
    const bool showPads = ! showKeyboard && c.opened(view::OpenedPads);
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
    if (c.welcomeScreen != nullptr)
        c.welcomeScreen->setBounds(c.getLocalBounds());
}

editor_window::EditorModel Quillon2EditorModel::make()
{
    return {
        .name = kName,
        .colour = kColour,
        .productTypes = getCompatibleProductTypes(),
        .baseWidth = kBaseWidth,
        .baseHeight = kBaseHeight,
        .baseHeightWithStrip = kBaseHeightWithStrip,
        .contentWidth = kContentWidth,
        .makeFirstPage = [](editor_core::SynthAudioProcessor& processor) -> std::unique_ptr<juce::Component>
        { return makeKitEditorPage(static_cast<Quillon2AudioProcessor&>(processor)); },
        .makeSecondPage = [](editor_core::SynthAudioProcessor& processor)
        { return makePresetBrowserPage(static_cast<Quillon2AudioProcessor&>(processor)); },
        .secondPageName = kPresetBrowserName,
        .makeChannelSet = &makeCaptureChannels,
        .snapshotName = kSnapshotName,
        .strip = editor_window::EditorModel::Strip::keyboardOrPads,
        .padsOptions = makePadsOptions(),
        .hasSidechain = true,
        .headerButtonColours = editor_window::EditorModel::lightGlyphsOnHeaderGrey(),
        .makeLogoMark = &makeLogoMark,
        .layout = &layOutMainContent,
    };
}

juce::AudioProcessorEditor* createPluginEditor(Quillon2AudioProcessor& processor)
{
    usePadButtons(processor);
    return new editor_window::PluginAudioProcessorEditor(processor, Quillon2EditorModel::make());
}
} // namespace linqora::quillon2
