/*
 * Builds the send effects page and the compressor routing matrix. Each effect panel is created and
 * bound to handles over one data object, then given its hue and handed to a titled section, all
 * within the constructor's initialiser list, so the page's references are ready before its body
 * runs. The routing matrix starts from a table of button rows, whose ids are the bit positions in
 * the mask it is bound to. After construction the remaining work is layout and painting the
 * background.
 */
#include "models/quillon2/editor/panels/SendFxPage.h"

#include "models/quillon2/editor/adapters/BindingRecipes.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LineLayout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace linqora::quillon2::gui_widgets
{
namespace
{
using vostrel::SliceItem;
using Orientation = vostrel::internal::Orientation;

// Puts the panel into its titled section, which owns it from then on.
template <typename P>
P& installIn(vostrel::StaticPanel& section, std::unique_ptr<P> panel, int hue)
{
    // The reference is taken before the move because `panel` is null afterwards. Moving the
    // pointer leaves the object in place, so the returned reference holds for as long as the
    // section keeps this content.
    auto& shown = *panel;
    shown.setHue(hue);
    section.setContent(std::move(panel));
    return shown;
}

std::unique_ptr<DuruzivovChorusPanel> boundChorus(const ParameterFactory& make, editor_core::MachineDataObject& fx)
{
    auto panel = std::make_unique<DuruzivovChorusPanel>();
    // All seven handles have one type, so the compiler accepts a swapped pair. The order has to
    // follow the declaration of bindParameters.
    panel->bindParameters(make(fx, FX_ChorusSpeed), make(fx, FX_ChorusDepth), make(fx, FX_ChorusWidth),
                          make(fx, FX_ChorusHighPass), make(fx, FX_ChorusDelaySend), make(fx, FX_ChorusReverbSend),
                          make(fx, FX_ChorusMixVolume));
    return panel;
}

std::unique_ptr<DezoruzodDelayPanel> boundDelay(const ParameterFactory& make, editor_core::MachineDataObject& fx)
{
    auto panel = std::make_unique<DezoruzodDelayPanel>();
    panel->bindParameters(make(fx, FX_DelayTime), make(fx, FX_DelayFeedback), make(fx, FX_DelayHpFilter),
                          make(fx, FX_DelayLpFilter), make(fx, FX_DelayStereoWidth), make(fx, FX_DelayMode),
                          make(fx, FX_DelayReverbSend), make(fx, FX_DelayMixLevel));
    return panel;
}

std::unique_ptr<ZuvadidarReverbPanel> boundReverb(const ParameterFactory& make, editor_core::MachineDataObject& fx)
{
    auto panel = std::make_unique<ZuvadidarReverbPanel>();
    // Here the low-pass handle comes before the high-pass one, the reverse of the delay panel's
    // order.
    panel->bindParameters(make(fx, FX_ReverbPreDelay), make(fx, FX_ReverbDecayTime),
                          make(fx, FX_ReverbShelvingFrequency), make(fx, FX_ReverbShelvingGain),
                          make(fx, FX_ReverbLpFilter), make(fx, FX_ReverbHpFilter), make(fx, FX_ReverbMixVolume));
    return panel;
}

// Returns the section so that the call can sit inside installIn's argument list in the
// constructor.
vostrel::StaticPanel& titled(juce::Component& page, vostrel::StaticPanel& section, const juce::String& title)
{
    page.addAndMakeVisible(section);
    section.setTitle(title);
    return section;
}

std::vector<std::vector<RoutingButtons::RowItemInfo>> compressorRows()
{
    using Info = RoutingButtons::RouteGroupInfo;
    Info firstTracks{juce::String("Tracks"), {}, 0};
    Info lastTracks{std::nullopt, {}, 0};
    for (std::uint64_t i = 0; i < 8; ++i)
    {
        // Captions count from 1 and ids from 0: i = 7 gives button "8" with id 7 and, in the
        // second row, "16" with id 15.
        firstTracks.buttons.emplace_back(juce::String(i + 1), i);
        lastTracks.buttons.emplace_back(juce::String(i + 9), i + 8);
    }
    return {
        {firstTracks, RoutingButtons::divider,
         Info{juce::String("External IN"),
              {{"L", CompressorRoutingPanel::kLeftInputId}, {"R", CompressorRoutingPanel::kRightInputId}}, 1},
         Info{juce::String("Send"), {{"FX", CompressorRoutingPanel::kSendEffectsId}}, 0}},
        {lastTracks, RoutingButtons::divider},
    };
}
} // namespace

// The sections must stay declared ahead of the three references: members are initialised in
// declaration order, and each reference's initialiser already uses its section.
SendFx::SendFx(const ParameterFactory& makeParameter, editor_core::MachineDataObject& fx)
    : chorus(installIn(titled(*this, chorusSection, "CHORUS"), boundChorus(makeParameter, fx),
                       kChorusHue)),
      delay(installIn(titled(*this, delaySection, "DELAY"), boundDelay(makeParameter, fx), kDelayHue)),
      reverb(installIn(titled(*this, reverbSection, "REVERB"), boundReverb(makeParameter, fx), kReverbHue))
{
    setOpaque(true);
}

void SendFx::paint(juce::Graphics& g)
{
    // setOpaque(true) promises JUCE that every pixel is painted, so this fill has to cover the
    // whole page with an opaque colour.
    g.fillAll(findColour(kBackgroundColourId));
}

void SendFx::resized()
{
    // A 1200 by 800 page leaves 1192 by 792 inside the margin. Below 8 pixels the size stops at 0
    // instead of going negative.
    const juce::Rectangle<int> area(4, 4, std::max(getWidth() - 8, 0), std::max(getHeight() - 8, 0));
    std::array<juce::Rectangle<int>, 2> halves;
    vostrel::splitRectangle(area,
                            std::array<SliceItem, 2>{SliceItem{1, SliceItem::proportional},
                                                     SliceItem{1, SliceItem::proportional}},
                            halves, Orientation::vertical, 4);
    // The cap keeps the left edge: a half 1192 wide is cut to 522, while one of 392 stays as it
    // is.
    chorusSection.setBounds(halves[0].withWidth(std::min(halves[0].getWidth(), kChorusMaxWidth)));

    std::array<juce::Rectangle<int>, 2> bottom;
    vostrel::splitRectangle(halves[1],
                            std::array<SliceItem, 2>{SliceItem{kDelayWidth, SliceItem::fixed},
                                                     SliceItem{1, SliceItem::proportional}},
                            bottom, Orientation::horizontal, 4);
    delaySection.setBounds(bottom[0]);
    reverbSection.setBounds(bottom[1]);
}

// ---------------------------------------------------------------------------

CompressorRoutingPanel::CompressorRoutingPanel(std::shared_ptr<GuiParameterIfc> routingMask,
                                               std::shared_ptr<GuiParameterIfc> dualMono,
                                               std::vector<std::shared_ptr<GuiParameterIfc>> trackMachineTypes,
                                               int midiMachineType)
    : rows(compressorRows()), matrix("COMPRESSOR", rows)
{
    // `rows` is declared ahead of `matrix`, so the table is filled when the matrix's constructor
    // reads it. Swapping those declarations would pass a vector not yet constructed.
    bindRoutingButtons(matrix, routingMask, dualMono, trackMachineTypes, midiMachineType);
    addAndMakeVisible(matrix);
}

void CompressorRoutingPanel::resized()
{
    matrix.setBounds(8, 8, std::max(getWidth() - 16, 0), std::max(getHeight() - 16, 0));
}
} // namespace linqora::quillon2::gui_widgets
