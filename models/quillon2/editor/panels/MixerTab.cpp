#include "models/quillon2/editor/panels/MixerTab.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include <algorithm>
#include <utility>

namespace linqora::quillon2
{
namespace
{
constexpr int kHeadingTop = 3;
constexpr int kHeadingRow = 24;
constexpr int kHeadingShrink = 5;
constexpr int kButtonRightMargin = 8;
constexpr int kButtonSlot = 90;
constexpr int kButtonSlotShrink = 8;

void frame(juce::Component& tab, vostrel::StaticPanel& section, const char* title,
           std::unique_ptr<vostrel::Panel> content, int hue)
{
    section.setTitle(title);
    if (content != nullptr)
        content->setHue(hue);
    section.setContent(std::move(content));
    tab.addAndMakeVisible(section);
}

// A fixed length, then the rest, kGap apart.
std::array<juce::Rectangle<int>, 2> split(juce::Rectangle<int> area, int first, vostrel::Orientation orientation)
{
    std::array<juce::Rectangle<int>, 2> parts;
    vostrel::splitRectangle(area,
                            std::array<vostrel::SliceItem, 2>{vostrel::SliceItem{first, vostrel::SliceItem::fixed},
                                                              vostrel::SliceItem{1, vostrel::SliceItem::proportional}},
                            parts, orientation, MixerTab::kGap);
    return parts;
}
} // namespace

MixerTab::MixerTab(Contents contents, const std::shared_ptr<editor_components::GuiParameterIfc>& dualMono)
{
    frame(*this, mixerSection, "MIXER", std::move(contents.mixer), kMixerHue);
    frame(*this, compressorRoutingSection, "COMPRESSOR ROUTING", std::move(contents.compressorRouting),
          kCompressorHue);
    frame(*this, compressorSection, "COMPRESSOR", std::move(contents.compressor), kCompressorHue);
    frame(*this, externalInputSection, "EXT-IN", std::move(contents.externalInput), kExternalInputHue);

    dualMonoButton.setHue(kDualMonoHue);
    dualMonoButton.setOpaque(false);
    dualMonoButton.setColour(kDualMonoBackgroundColourId, juce::Colours::transparentBlack);
    if (dualMono != nullptr)
        bindLabeledOnOffButton(dualMonoButton, dualMono);
    addAndMakeVisible(dualMonoButton);
}

MixerTab::~MixerTab() = default;

void MixerTab::resized()
{
    const juce::Rectangle<int> area(kGap, kGap, std::max(getWidth() - 2 * kGap, 0),
                                    std::max(getHeight() - 2 * kGap, 0));
    const auto rows = split(area, kTopRowHeight, vostrel::Orientation::vertical);
    const auto top = split(rows[0], kRoutingWidth, vostrel::Orientation::horizontal);
    const auto bottom = split(rows[1], kExternalInputWidth, vostrel::Orientation::horizontal);
    compressorRoutingSection.setBounds(top[0]);
    compressorSection.setBounds(top[1]);
    externalInputSection.setBounds(bottom[0]);
    mixerSection.setBounds(bottom[1]);

    const auto section = bottom[0];
    const int rowHeight = std::max(std::min(section.getHeight(), kHeadingRow) - kHeadingShrink, 0);
    const int slot = std::min(kButtonSlot, std::max(section.getWidth() - kButtonRightMargin, 0));
    const int slotX = std::max(section.getRight() - kButtonRightMargin - slot, section.getX());
    dualMonoButton.setBounds(slotX, section.getY() + kHeadingTop, std::max(slot - kButtonSlotShrink, 0), rowHeight);
}
} // namespace linqora::quillon2
