/*
 * Fills four titled sections and one bare name panel with controls for the processor's kit, then
 * divides the page by nested splits: the page into two rows, the lower row into three columns, the
 * first column into two cells. Each split takes a list of items and an array for the resulting
 * cells, and the setBounds calls pick cells by index, so items and indices must change together.
 */
#include "models/brennic/editor/tabs/KitTab.h"

#include "editor/components/TabColour.h"
#include "editor/widgets/LineLayout.h"
#include "models/brennic/editor/panels/KitNamePanel.h"
#include "models/brennic/editor/panels/LevelMixer.h"
#include "models/brennic/editor/panels/PerformancePanels.h"
#include "models/brennic/editor/panels/PolyConfigPanel.h"
#include "models/brennic/editor/panels/VoiceRoutingPanel.h"
#include "models/brennic/model/BrennicAudioProcessor.h"

#include <array>

namespace linqora::brennic
{
namespace
{
// Shared by the poly, routing and mixer sections; only the performance section has a hue of its
// own.
constexpr int kRoutingHue = 10;
constexpr int kPerformanceHue = 12;

void fill(vostrel::StaticPanel& section, const char* title, std::unique_ptr<vostrel::Panel> content, int hue)
{
    section.setTitle(juce::translate(title));
    // Has to come before setContent, as the move there leaves content null.
    content->setHue(hue);
    section.setContent(std::move(content));
}
} // namespace

KitTab::KitTab(BrennicAudioProcessor& processor)
{
    // Made in the constructor and kept as long as the tab, because resized() and getKitName()
    // dereference it with no null check.
    kitName = std::make_unique<KitName>(processor);
    addAndMakeVisible(*kitName);
    for (auto* section : {&polyConfig, &voiceRouting, &levelMixer, &performance})
        addAndMakeVisible(*section);
    fill(polyConfig, "POLY CONFIG", std::make_unique<PolyConfig>(processor, processor.getKit()), kRoutingHue);
    fill(voiceRouting, "VOICE ROUTING", std::make_unique<VoiceRouting>(processor), kRoutingHue);
    fill(levelMixer, "LEVEL MIXER", std::make_unique<MixerPanel>(processor), kRoutingHue);
    fill(performance, "PERFORMANCE", std::make_unique<PerformancePanel>(processor), kPerformanceHue);
}

// The members go in reverse order: the sections, then the name panel.
KitTab::~KitTab() = default;

void KitTab::paint(juce::Graphics& g) { editor_components::fillWithFamilyTabColour(*this, g); }

void KitTab::resized()
{
    using vostrel::SliceItem;
    using Orientation = vostrel::internal::Orientation;
    // A page of 1000 by 600 leaves 992 by 592 at (4, 4) to divide.
    const auto area = getLocalBounds().reduced(kMargin);

    std::array<juce::Rectangle<int>, 2> rows;
    vostrel::splitRectangle(area,
                            std::array<SliceItem, 2>{{{kNameHeight, SliceItem::fixed}, {1, SliceItem::proportional}}},
                            rows, Orientation::vertical, kGap);
    kitName->setBounds(rows[0]);

    // The mixer column and the poly column have fixed widths of 340 and 320, so the performance
    // section alone takes up a change in page width.
    std::array<juce::Rectangle<int>, 3> columns;
    vostrel::splitRectangle(rows[1],
                            std::array<SliceItem, 3>{{{kMixerWidth, SliceItem::fixed},
                                                      {kPolyWidth, SliceItem::fixed},
                                                      {1, SliceItem::proportional}}},
                            columns, Orientation::horizontal, kGap);

    // The level mixer stays 320 high and the voice routing below it gets the remaining height.
    std::array<juce::Rectangle<int>, 2> mixerColumn;
    vostrel::splitRectangle(columns[0],
                            std::array<SliceItem, 2>{{{kMixerHeight, SliceItem::fixed}, {1, SliceItem::proportional}}},
                            mixerColumn, Orientation::vertical, kGap);
    levelMixer.setBounds(mixerColumn[0]);
    voiceRouting.setBounds(mixerColumn[1]);
    polyConfig.setBounds(columns[1]);
    performance.setBounds(columns[2]);
}
} // namespace linqora::brennic
