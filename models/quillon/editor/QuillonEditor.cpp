#include "models/quillon/editor/QuillonEditor.h"

#include "QuillonEditorImageData.h"
#include "editor/components/window/LayoutSteps.h"
#include "editor/widgets/LogoPart.h"
#include "models/quillon/editor/CaptureChannelSets.h"
#include "models/quillon/editor/SoundBrowserTab.h"
#include "models/quillon/editor/SoundEditor.h"
#include "models/quillon/editor/PadButton.h"

#include <algorithm>

namespace linqora::quillon
{
namespace
{
constexpr int kHeaderHeight = 32;
constexpr int kLogoWidth = 200;
constexpr int kUnitBlock = 300;
constexpr int kTotalRecallBlock = 60;
constexpr int kSectionTabsWidth = 186;
constexpr int kTabsGap = 32;
constexpr int kToggleWidth = 40;
constexpr int kSyncGap = 28;
constexpr int kSyncWidth = 160;
constexpr int kFooterHeight = 40;
constexpr int kStripHeight = 60;
constexpr int kPadsWidth = 726;
constexpr int kPadsToKeys = 4;
constexpr int kKeysWidth = 465;
const juce::Rectangle<int> kSelectorSize{242, 16};
const juce::Rectangle<int> kTotalRecallSize{60, 16};
const juce::Rectangle<int> kScaleSelector{188, 8, 60, 16};
using editor_window::takeLeft;
using editor_window::takeRight;
} // namespace

juce::Path QuillonEditorModel::makeLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::QuillonLogo_svg,
                                           static_cast<size_t>(image_data::QuillonLogo_svgSize));
}

void layOutMainContent(editor_window::MainContentComponent& c)
{
    const int width = c.getWidth();
    auto area = c.getLocalBounds();
    auto header = area.removeFromTop(std::min(kHeaderHeight, area.getHeight()));
    const int hh = header.getHeight();
    const int itemY = (hh - kSelectorSize.getHeight()) / 2;

    const auto logo = takeLeft(header, kLogoWidth);
    c.logo.setBounds(logo);
    // The selector and the total recall keep their sizes; their blocks only
    // place them.
    const auto unit = takeLeft(header, kUnitBlock);
    c.deviceSelector.setBounds(kSelectorSize.withPosition(logo.getRight() + 56 + (unit.getWidth() - 298) / 2, itemY));
    const auto recall = takeLeft(header, kTotalRecallBlock);
    c.totalRecallButton.setBounds(c.isStandalone() ? juce::Rectangle<int>()
                                                   : kTotalRecallSize.withPosition(
                                                         unit.getRight() + (recall.getWidth() - 60) / 2, itemY));

    c.sectionTabBar.setBounds(takeRight(header, kSectionTabsWidth));
    takeRight(header, kTabsGap);
    c.keyboardToggle->setBounds(takeRight(header, kToggleWidth));
    if (c.audioCaptureButton != nullptr)
    {
        const auto capture = takeRight(header, kToggleWidth);
        c.audioCaptureButton->setBounds(capture.getX(), std::min(2, hh), capture.getWidth(), std::max(hh - 2, 0));
    }
    takeRight(header, kSyncGap);
    c.syncSettings.setBounds(takeRight(header, kSyncWidth));

    c.footer.setBounds(area.removeFromBottom(std::min(kFooterHeight, area.getHeight())));
    c.scaleSelector.setBounds(kScaleSelector);

    const bool showStrip = c.keyboardToggle->getToggleState();
    if (showStrip)
    {
        const auto strip = area.removeFromBottom(std::min(kStripHeight, area.getHeight()));
        const int pads = std::min(width, kPadsWidth);
        const int gap = std::min(width - pads, kPadsToKeys);
        c.pads.setBounds(2, strip.getY(), pads, strip.getHeight());
        c.keyboard.setBounds(pads + gap, strip.getY(), std::min(width - pads - gap, kKeysWidth), strip.getHeight());
    }
    else
    {
        c.pads.setBounds({});
        c.keyboard.setBounds({});
    }
    c.pads.setVisible(showStrip);
    c.keyboard.setVisible(showStrip);

    c.sectionPages.setBounds(0, hh + 4, std::max(width - 8, 0), std::max(area.getHeight() - 4, 0));
    if (c.welcomeScreen != nullptr)
        c.welcomeScreen->setBounds(c.getLocalBounds());
}

editor_window::EditorModel QuillonEditorModel::make()
{
    return {
        .name = kName,
        .colour = kColour,
        .productTypes = getCompatibleProductTypes(),
        .baseWidth = kBaseWidth,
        .baseHeight = kBaseHeight,
        .baseHeightWithStrip = kBaseHeightWithStrip,
        .contentWidth = kContentWidth,
        .browserOptions = soundBrowserOptions(),
        .makeFirstPage = [](editor_core::SynthAudioProcessor& processor) -> std::unique_ptr<juce::Component>
        { return std::make_unique<SoundEditor>(static_cast<QuillonAudioProcessor&>(processor)); },
        .makeChannelSet = [] { return editor_components::toCaptureChannelSet(makeOutputRoutingNames().channelSet); },
        .snapshotName = kSnapshotName,
        .strip = editor_window::EditorModel::Strip::keyboardBesidePads,
        .keyboardProperty = kKeyboardProperty,
        .sizeFollowsKeyboardToggle = true,
        .padsOptions = padsOptions(),
        .hasSidechain = false,
        .lowestKey = kLowestKey,
        .highestKey = kHighestKey,
        .makeLogoMark = &makeLogoMark,
        .layout = &layOutMainContent,
    };
}

juce::AudioProcessorEditor* createPluginEditor(QuillonAudioProcessor& processor)
{
    // The strip's pads show their tracks' samples.
    usePadButtons(processor);
    return new editor_window::PluginAudioProcessorEditor(processor, QuillonEditorModel::make());
}
} // namespace linqora::quillon
