#include "models/brennic/editor/BrennicEditor.h"

#include "BrennicEditorImageData.h"
#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "editor/components/window/LayoutSteps.h"
#include "editor/widgets/LogoPart.h"
#include "models/brennic/editor/CaptureChannelSets.h"
#include "models/brennic/editor/KitSoundEditorPage.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
constexpr int kHeaderHeight = 32;
constexpr int kLogoWidth = 214;
constexpr int kUnitBlock = 300;
constexpr int kUnitSelectorInset = 64;
constexpr int kTotalRecallBlock = 60;
constexpr int kSectionTabsWidth = 186;
constexpr int kSidechainBlock = 64;
constexpr int kToggleWidth = 40;
constexpr int kSyncWidth = 160;
constexpr int kSyncShift = 8;
constexpr int kFooterHeight = 40;
constexpr int kStripHeight = 60;
// The pages keep the window's full height whatever the strip and footer
// take: they reach under both.
constexpr int kPagesUnderlap = 76;
const juce::Rectangle<int> kScaleSelector{214, 8, 60, 16};
using editor_window::takeLeft;
using editor_window::takeRight;
} // namespace

juce::Path BrennicEditorModel::makeLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::BrennicLogo_svg,
                                           static_cast<size_t>(image_data::BrennicLogo_svgSize));
}

void layOutMainContent(editor_window::MainContentComponent& c)
{
    const int width = c.getWidth();
    auto area = c.getLocalBounds();
    auto header = area.removeFromTop(std::min(kHeaderHeight, area.getHeight()));
    const int hh = header.getHeight();

    c.logo.setBounds(takeLeft(header, kLogoWidth));
    const auto unit = takeLeft(header, kUnitBlock);
    c.deviceSelector.setBounds(unit.withTrimmedLeft(std::min(kUnitSelectorInset, unit.getWidth()))
                                   .withSizeKeepingCentre(234, 16));
    const auto recall = takeLeft(header, kTotalRecallBlock);
    c.totalRecallButton.setBounds(c.isStandalone() ? juce::Rectangle<int>() : recall.withSizeKeepingCentre(60, 16));

    c.sectionTabBar.setBounds(takeRight(header, kSectionTabsWidth));
    auto sidechain = takeRight(header, kSidechainBlock).reduced(2);
    c.sidechainButton.setBounds(sidechain.withTrimmedRight(std::min(32, std::max(sidechain.getWidth(), 0))));
    c.keyboardToggle->setBounds(takeRight(header, kToggleWidth));
    if (c.audioCaptureButton != nullptr)
    {
        const auto capture = takeRight(header, kToggleWidth);
        c.audioCaptureButton->setBounds(capture.withTop(std::min(2, hh)));
    }
    c.syncSettings.setBounds(takeRight(header, kSyncWidth).translated(kSyncShift, 0));

    c.footer.setBounds(area.removeFromBottom(std::min(kFooterHeight, area.getHeight())));
    c.scaleSelector.setBounds(kScaleSelector);

    const bool showKeyboard = c.opened(editor_window::view_settings::OpenedKeyboard);
    c.keyboard.setBounds(showKeyboard ? area.removeFromBottom(std::min(kStripHeight, area.getHeight()))
                                      : juce::Rectangle<int>());
    c.keyboard.setVisible(showKeyboard);

    const int rest = area.getHeight();
    c.sectionPages.setBounds(0, hh + 4, std::max(0, width - 8), std::max(0, rest - 4) + kPagesUnderlap);
    c.disconnectedLabel.setBounds(0, hh, editor_window::MainContentComponent::kPageWidth, rest);
    if (c.welcomeScreen != nullptr)
        c.welcomeScreen->setBounds(c.getLocalBounds());
}

editor_window::EditorModel BrennicEditorModel::make()
{
    return {
        .name = kName,
        .colour = kColour,
        .productTypes = getCompatibleProductTypes(),
        .baseWidth = kBaseWidth,
        .baseHeight = kBaseHeight,
        .baseHeightWithStrip = kBaseHeightWithStrip,
        .contentWidth = kContentWidth,
        .browserOptions = editor_components::SoundBrowserOptions::fourTrackSynth(),
        .makeFirstPage = [](editor_core::SynthAudioProcessor& processor)
        { return makeKitSoundEditor(static_cast<BrennicAudioProcessor&>(processor)); },
        .makeChannelSet = [] { return editor_components::toCaptureChannelSet(Brennic::makeChannelSets()); },
        .snapshotName = kSnapshotName,
        .strip = editor_window::EditorModel::Strip::keyboardOnly,
        .makeLogoMark = &makeLogoMark,
        .consumeAltTab = true,
        .layout = &layOutMainContent,
    };
}

juce::AudioProcessorEditor* createPluginEditor(BrennicAudioProcessor& processor, editor_window::EditorModel record)
{
    return new editor_window::PluginAudioProcessorEditor(processor, std::move(record));
}

juce::AudioProcessorEditor* createPluginEditor(BrennicAudioProcessor& processor)
{
    return createPluginEditor(processor, BrennicEditorModel::make());
}
} // namespace linqora::brennic
