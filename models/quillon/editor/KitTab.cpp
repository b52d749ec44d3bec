/*
 * Lays out five mixer and effect panels in titled sections and ties the switch over each heading
 * to one bit of a shared mask. The constructor builds the panels, hands them to their sections and
 * registers for the mask's parameter last. After that the mask travels both ways: valueChanged
 * stores a reported value and sets the switches from it, while buttonClicked changes one bit of
 * the stored value and writes the whole back.
 */
#include "models/quillon/editor/KitTab.h"

#include "editor/components/TabColour.h"
#include "editor/components/panels/TabLayout.h"
#include "models/quillon/editor/panels/CompressorPanel.h"
#include "models/quillon/editor/panels/DelayPanel.h"
#include "models/quillon/editor/panels/MasterInputPanel.h"
#include "models/quillon/editor/panels/MixerPanel.h"
#include "models/quillon/editor/panels/ReverbPanel.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <memory>
#include <tuple>

namespace linqora::quillon
{
namespace
{
constexpr int kMixerHue = 9;
constexpr int kDelayHue = 11;
constexpr int kReverbHue = 14;
constexpr int kCompressorHue = 12;
constexpr int kExternalInputHue = 14;
constexpr int kSwitchHue = 15;

// Two rows of at most 246 pixels; each section keeps 2 pixels from its
// cell's edges.
constexpr int kLeft = 2;
constexpr int kTop = 4;
constexpr int kRowHeight = 246;
constexpr int kInset = 2;
constexpr int kDelayWidth = 522;
constexpr int kCompressorWidth = 575;
constexpr int kExternalInputWidth = 216;
constexpr int kMixerWidth = 404;
// A switch takes the right end of its section's heading, clear of the edge.
constexpr int kSwitchWidth = 104;
constexpr int kSwitchRightGap = 8;

// The cast is unchecked, so Content must be the type the constructor placed in that section, and
// the section must still hold it.
template <typename Content>
Content& contentOf(const vostrel::StaticPanel& section)
{
    return *static_cast<Content*>(section.getContent());
}

// The section in its cell, its switch at the right of its heading.
void place(vostrel::StaticPanel& section, juce::Component& button, juce::Rectangle<int> cell)
{
    const auto bounds = cell.reduced(kInset);
    section.setBounds(bounds);
    const int width = std::min(bounds.getWidth(), kSwitchWidth);
    // With the delay's full cell, 522 wide at x 2, the section spans 4 to 522, so the switch
    // starts at 418 and is 96 wide, ending at 514. The limits keep its size from going negative in
    // a narrow section.
    button.setBounds(bounds.getRight() - width, bounds.getY(), std::max(width - kSwitchRightGap, 0),
                     std::min(bounds.getHeight(), section.headingHeight));
}
} // namespace

// The listener base starts with an empty list of identifiers, so the mask is not watched until the
// body has set up the switches. The table only points at the button members and owns none of them.
KitTab::KitTab(QuillonAudioProcessor& processor)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &processor.getSettings(), {}),
      switches{{{&mixerGlobalButton, kMixerBit},
                {&externalInputGlobalButton, kExternalInputBit},
                {&compressorGlobalButton, kCompressorBit},
                {&delayGlobalButton, kDelayBit},
                {&reverbGlobalButton, kReverbBit}}}
{
    // The four effect panels share this one object, while the mixer panel takes only the
    // processor.
    auto& fx = processor.getKit().getFx();

    auto mixer = std::make_unique<MixerPanel>(processor);
    mixer->setHue(kMixerHue);
    // The section receives ownership of the panel; later access goes through the getters, which
    // cast the section's content back to its type.
    editor_components::placeFrame(*this, mixerSection, juce::translate("MIXER"), std::move(mixer));

    auto delay = std::make_unique<DelayPanel>(processor, fx, kFxTrack);
    delay->listenToParameters();
    delay->setHue(kDelayHue);
    editor_components::placeFrame(*this, delaySection, juce::translate("DELAY"), std::move(delay));

    auto reverb = std::make_unique<ReverbPanel>(processor, fx, kFxTrack);
    reverb->listenToParameters();
    reverb->setHue(kReverbHue);
    editor_components::placeFrame(*this, reverbSection, juce::translate("REVERB"), std::move(reverb));

    auto compressor = std::make_unique<CompressorPanel>(processor, fx, kFxTrack);
    compressor->listenToParameters();
    compressor->setHue(kCompressorHue);
    editor_components::placeFrame(*this, compressorSection, juce::translate("COMPRESSOR (MASTER)"), std::move(compressor));

    auto input = std::make_unique<MasterInputPanel>(processor, fx, kFxTrack);
    input->listenToParameters();
    input->setHue(kExternalInputHue);
    editor_components::placeFrame(*this, externalInputSection, juce::translate("EXT-IN MIXER"), std::move(input));

    // The switches lie over the headings, which show through them.
    for (const auto& s : switches)
    {
        addAndMakeVisible(*s.button);
        s.button->setHue(kSwitchHue);
        s.button->addListener(this);
        // JUCE does not paint what lies behind an opaque component, so the transparent background
        // alone would not let the heading show.
        s.button->setOpaque(false);
        s.button->setColour(widgets::labeledOnOffButtonBackgroundColourId, juce::Colour(0x00000000));
    }
    mixerGlobalButton.setTooltip(juce::translate("Switch between Pattern Mix Levels or Global Mix Levels"));
    externalInputGlobalButton.setTooltip(
        juce::translate("Switch between Pattern External Input Settings or Global External Input Settings"));
    compressorGlobalButton.setTooltip(
        juce::translate("Switch between Pattern Compressor Settings or Global Compressor Settings"));
    delayGlobalButton.setTooltip(juce::translate("Switch between Pattern Delay Settings or Global Delay Settings"));
    reverbGlobalButton.setTooltip(juce::translate("Switch between Pattern Reverb Settings or Global Reverb Settings"));

    // An opaque component must cover its own area, which is the job of the fill in paint.
    setOpaque(true);
    // The first tick reports the current mask and sets the switches.
    addParameterIds({Settings_GlobalModeMask});
}

KitTab::~KitTab() = default;

MixerPanel& KitTab::getMixer() const { return contentOf<MixerPanel>(mixerSection); }
DelayPanel& KitTab::getDelay() const { return contentOf<DelayPanel>(delaySection); }
ReverbPanel& KitTab::getReverb() const { return contentOf<ReverbPanel>(reverbSection); }
CompressorPanel& KitTab::getCompressor() const { return contentOf<CompressorPanel>(compressorSection); }
MasterInputPanel& KitTab::getExternalInput() const { return contentOf<MasterInputPanel>(externalInputSection); }

void KitTab::buttonClicked(juce::Button* button)
{
    const auto found = std::find_if(switches.begin(), switches.end(),
                                    [button](const Switch& s) { return s.button == button; });
    if (found == switches.end())
        return;
    // Only the clicked section's bit changes: with mask 5, turning the delay on gives 5 | 8 = 13,
    // and then turning the mixer off gives 12.
    globalModeMask = button->getToggleState() ? (globalModeMask | found->bit) : (globalModeMask & ~found->bit);
    // The mask is stored before it is written, so a second click that comes before any report
    // still builds on the first.
    setValueFromGui(Settings_GlobalModeMask, globalModeMask);
}

void KitTab::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != Settings_GlobalModeMask)
        return;
    globalModeMask = value;
    // A value of 24 turns the delay and reverb switches on and the other three off. Without
    // dontSendNotification, a changed switch would call buttonClicked and write the mask back in
    // answer to a report.
    for (const auto& s : switches)
        s.button->setToggleState((value & s.bit) != 0, juce::dontSendNotification);
}

void KitTab::paint(juce::Graphics& g) { editor_components::fillWithFamilyTabColour(*this, g); }

void KitTab::resized()
{
    using editor_components::take;
    const int width = std::max(getWidth() - 4, 0) + 2;
    const int height = std::max(getHeight() - 8, 0);
    // The top row is served first: a tab 300 high leaves 292, of which the top row gets 246 and
    // the bottom row 46. At a height of 254 or less the bottom row gets nothing.
    const int top = std::min(height, kRowHeight);
    const int bottom = std::min(height - top, kRowHeight);

    int rest = width;
    int x = kLeft;
    // The delay asks for a fixed width, whereas the reverb asks for the whole row, so it has no
    // width limit of its own.
    for (auto [section, button, wanted] : {std::tuple{&delaySection, &delayGlobalButton, kDelayWidth},
                                           std::tuple{&reverbSection, &reverbGlobalButton, width}})
    {
        const int w = take(rest, wanted);
        place(*section, *button, {x, kTop, w, top});
        // Moving on by the width just used makes the cells touch; the 4 pixels seen between two
        // sections are the 2-pixel insets of both.
        x += w;
    }

    rest = width;
    x = kLeft;
    // At their full widths the three cells start at 2, 577 and 793, and the last ends at 1197.
    for (auto [section, button, wanted] :
         {std::tuple{&compressorSection, &compressorGlobalButton, kCompressorWidth},
          std::tuple{&externalInputSection, &externalInputGlobalButton, kExternalInputWidth},
          std::tuple{&mixerSection, &mixerGlobalButton, kMixerWidth}})
    {
        const int w = take(rest, wanted);
        place(*section, *button, {x, kTop + top, w, bottom});
        x += w;
    }
}
} // namespace linqora::quillon
