#include "models/marrowin/editor/MarrowinEditor.h"

#include "MarrowinEditorImageData.h"
#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "editor/components/window/LayoutSteps.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "editor/widgets/LogoPart.h"
#include "models/marrowin/editor/ChannelSets.h"
#include "models/marrowin/editor/panels/SoundEditor.h"

#include <algorithm>

namespace linqora::marrowin
{
namespace
{
constexpr int kHeaderHeight = 32;
constexpr int kLogoWidth = 200;
constexpr int kUnitSlot = 300;
// The unit selector sits this far right of the logo, shifted by half of
// what its slot has beyond 298 pixels.
constexpr int kUnitOffset = 54;
constexpr int kUnitSlotBase = 298;
constexpr int kUnitWidth = 244;
constexpr int kItemHeight = 16;
constexpr int kTotalRecallSlot = 60;
constexpr int kTotalRecallWidth = 60;
constexpr int kSectionTabsWidth = 186;
constexpr int kTabsGap = 32;
constexpr int kButtonSlot = 40;
constexpr int kCaptureDrop = 2;
constexpr int kSyncGap = 28;
constexpr int kSyncWidth = 160;
constexpr int kFooterHeight = 40;
constexpr int kKeyboardHeight = 60;
constexpr int kPagesGap = 4;
constexpr int kPagesNarrower = 8;
constexpr int kLabelWidth = 1200;
const juce::Rectangle<int> kScaleSelector{190, 8, 60, 16};
using editor_window::takeLeft;
using editor_window::takeRight;
} // namespace

juce::Path MarrowinEditorModel::makeLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::MarrowinLogo_svg,
                                           static_cast<size_t>(image_data::MarrowinLogo_svgSize));
}

void layOutMainContent(editor_window::MainContentComponent& c)
{
    auto area = c.getLocalBounds();
    auto header = area.removeFromTop(std::min(kHeaderHeight, area.getHeight()));
    const int hh = header.getHeight();
    const int itemY = (hh - kItemHeight) / 2;

    const auto logo = takeLeft(header, kLogoWidth);
    c.logo.setBounds(logo);
    const auto unit = takeLeft(header, kUnitSlot);
    c.deviceSelector.setBounds(logo.getWidth() + kUnitOffset + (unit.getWidth() - kUnitSlotBase) / 2, itemY,
                               kUnitWidth, kItemHeight);
    const auto recall = takeLeft(header, kTotalRecallSlot);
    // The selector and the total recall keep their sizes; their slots only
    // place them.
    const juce::Rectangle<int> recallBounds(recall.getX() + (recall.getWidth() - kTotalRecallWidth) / 2, itemY,
                                            kTotalRecallWidth, kItemHeight);
    c.totalRecallButton.setBounds(c.isStandalone() ? juce::Rectangle<int>() : recallBounds);

    c.sectionTabBar.setBounds(takeRight(header, kSectionTabsWidth));
    takeRight(header, kTabsGap);
    c.keyboardToggle->setBounds(takeRight(header, kButtonSlot));
    if (c.isStandalone() && c.audioCaptureButton != nullptr)
    {
        const auto capture = takeRight(header, kButtonSlot);
        c.audioCaptureButton->setBounds(capture.getX(), std::min(kCaptureDrop, hh), capture.getWidth(),
                                        std::max(hh - kCaptureDrop, 0));
    }
    takeRight(header, kSyncGap);
    c.syncSettings.setBounds(takeRight(header, kSyncWidth));

    c.footer.setBounds(area.removeFromBottom(std::min(kFooterHeight, area.getHeight())));
    c.scaleSelector.setBounds(kScaleSelector);

    const bool showKeyboard = c.keyboardToggle->getToggleState();
    c.keyboard.setVisible(showKeyboard);
    c.keyboard.setBounds(showKeyboard ? area.removeFromBottom(std::min(kKeyboardHeight, area.getHeight()))
                                      : juce::Rectangle<int>());

    c.sectionPages.setBounds(0, hh + kPagesGap, std::max(c.getWidth() - kPagesNarrower, 0),
                             std::max(area.getHeight() - kPagesGap, 0));
    c.disconnectedLabel.setBounds(0, hh, kLabelWidth, area.getHeight());
    if (c.welcomeScreen != nullptr)
        c.welcomeScreen->setBounds(c.getLocalBounds());
}

editor_window::EditorModel MarrowinEditorModel::make()
{
    return {
        .name = kName,
        .colour = kColour,
        .productTypes = getCompatibleProductTypes(),
        .baseWidth = kBaseWidth,
        .baseHeight = kBaseHeight,
        .baseHeightWithStrip = kBaseHeightWithKeyboard,
        .contentWidth = kContentWidth,
        .browserOptions = editor_components::SoundBrowserOptions::fourTrackSynth(),
        .makeFirstPage = [](editor_core::SynthAudioProcessor& processor) -> std::unique_ptr<juce::Component>
        { return std::make_unique<SoundEditor>(static_cast<MarrowinAudioProcessor&>(processor)); },
        .makeChannelSet = [] { return editor_components::toCaptureChannelSet(Marrowin::makeChannelSets().channelSet); },
        .snapshotName = kSnapshotName,
        .strip = editor_window::EditorModel::Strip::keyboardOnly,
        .keyboardProperty = kKeyboardProperty,
        .sizeFollowsKeyboardToggle = true,
        .hasSidechain = false,
        .headerButtonColours = editor_window::EditorModel::lightGlyphsOnHeaderGrey(),
        .makeLogoMark = &makeLogoMark,
        .layout = &layOutMainContent,
    };
}

juce::AudioProcessorEditor* createPluginEditor(MarrowinAudioProcessor& processor)
{
    return new editor_window::PluginAudioProcessorEditor(processor, MarrowinEditorModel::make());
}
} // namespace linqora::marrowin
