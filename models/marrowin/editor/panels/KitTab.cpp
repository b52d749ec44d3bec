/*
 * Builds the kit-wide effects and mixer page and keeps its controls in step with the kit's effect
 * block and the project settings. The tab creates each content panel, binds it and hands it to a
 * titled frame, then lays the frames out in two rows with the mode switches on top of them. A
 * click folds one bit into the cached mask and writes the whole mask, while an incoming mask
 * replaces the cache and sets the switches silently, so nothing is echoed back. The mixer lays its
 * strips out from left to right and rearranges its input section whenever the dual mono value
 * changes.
 */
#include "models/marrowin/editor/panels/KitTab.h"

#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::marrowin
{
namespace
{
constexpr int kRowHeight = 200;
constexpr int kChorusWidth = 356;
constexpr int kDelayWidth = 566;
constexpr int kInputSendsWidth = 202;
constexpr int kReverbWidth = 616;
// Equals kVoiceAllocationHeight plus a gap above and below (112 + 2 * 2), so the panel height
// passes from shrinking to fixed without a jump.
constexpr int kVoiceAllocationLimit = 116;
constexpr int kVoiceAllocationHeight = 112;
constexpr int kMixerHeight = 312;
constexpr int kGap = 2;
constexpr int kSwitchWidth = 104;
constexpr int kSwitchRightGap = 8;
constexpr int kSwitchHeight = 24;
constexpr int kLabelLift = 6;
constexpr int kDelayReserved = 8;
constexpr int kEffectHue = 13;
constexpr int kFxStrips = 3;

int atLeastZero(int v) { return std::max(v, 0); }

// Maps a zero-based track to its settings mute id; an index outside 0 to 3 yields a null
// identifier instead of reading past the array. The statics are what allow a reference to be
// returned, since they outlive the call.
const juce::Identifier& settingsTrackMute(int track)
{
    static const std::array<juce::Identifier, 4> ids{Settings_TrackMute1, Settings_TrackMute2, Settings_TrackMute3,
                                                    Settings_TrackMute4};
    static const juce::Identifier none;
    return track >= 0 && track < 4 ? ids[static_cast<size_t>(track)] : none;
}

// Same contract as settingsTrackMute, for the level: a lasting reference, and a null identifier
// for an index out of range.
const juce::Identifier& settingsTrackLevel(int track)
{
    static const std::array<juce::Identifier, 4> ids{Settings_TrackLevel1, Settings_TrackLevel2, Settings_TrackLevel3,
                                                    Settings_TrackLevel4};
    static const juce::Identifier none;
    return track >= 0 && track < 4 ? ids[static_cast<size_t>(track)] : none;
}
} // namespace

// Strips are created in the order in which resized() places them, and the parameter id is
// registered only once they all exist, because the handler for it reaches into the input strips.
MixerPanel::MixerPanel(MarrowinAudioProcessor& processor)
    : Listener(processor, &processor.getKit().getFx(), {}), dualMonoId(FX_DualMono)
{
    for (int t = 0; t < kTracks; ++t)
    {
        // The index passed on is zero-based, while the shown number and title count from one: t =
        // 0 becomes "Track 1".
        auto strip = std::make_unique<MRChannelComponent>(processor, t, t + 1, "Track " + juce::String(t + 1));
        strip->setComponentID("Track " + juce::String(t + 1));
        strip->setName(juce::String(t));
        strip->setHue(10);
        strip->setParameterIds(getKitTrackLevelIdentifier(t), settingsTrackMute(t), getKitPatternTrackMuteIdentifier(t),
                               settingsTrackLevel(t));
        addAndMakeVisible(*strip);
        trackStrips[static_cast<size_t>(t)] = std::move(strip);
    }
    // Each row holds the name, the hue, the bit handed to the strip and the level id. Bits 2, 3
    // and 4 are the positions of the chorus, delay and reverb switches in KitTab::switches(), so
    // the two must stay aligned.
    const std::array<std::tuple<const char*, int, int, juce::Identifier>, kFxStrips> effects{
        {{"Chorus", 12, 2, FX_ChorusMixVolume}, {"Delay", 11, 3, FX_DelayVolume}, {"Reverb", 14, 4, FX_ReverbVolume}}};
    for (size_t i = 0; i < effects.size(); ++i)
    {
        const auto& [name, hue, bit, level] = effects[i];
        auto strip = std::make_unique<MRFXChannelComponent>(processor, juce::translate(name), bit);
        // The component id keeps the untranslated name, so it doesn't change with the interface
        // language; only the visible caption is translated.
        strip->setComponentID(name);
        strip->setHue(hue);
        strip->setParameterId(level);
        addAndMakeVisible(*strip);
        fxStrips[i] = std::move(strip);
    }
    inputStrips[0] = std::make_unique<MRInputChannelComponent>(processor, kInputMeterGroup, 0, "Input LR");
    inputStrips[0]->setParameterIds(FX_MasterInputLevel1, FX_MasterInputPan1, FX_MasterStereoInputLevel,
                                    FX_MasterStereoInputPan);
    inputStrips[1] = std::make_unique<MRInputChannelComponent>(processor, kInputMeterGroup, 1, "Input R");
    // The right strip has no stereo level or pan of its own, so FX_None fills those two places.
    inputStrips[1]->setParameterIds(FX_MasterInputLevel2, FX_MasterInputPan2, FX_None, FX_None);
    for (auto& strip : inputStrips)
    {
        // Taken once from the label. The later renaming in setDualMono() changes only the text,
        // not this id.
        strip->setComponentID(strip->nameLabel.getText());
        strip->setHue(10);
        addAndMakeVisible(*strip);
    }
    patternStrip = std::make_unique<MRPatternChannelComponent>(processor, juce::translate("Pattern"));
    patternStrip->setComponentID("Pattern");
    patternStrip->setHue(9);
    patternStrip->bindMasterLevel();
    addAndMakeVisible(*patternStrip);

    addParameterIds({dualMonoId});
    // Puts the strips into the stereo arrangement to start with. It has to come after all strips
    // are created, since setDualMono() calls resized(), which dereferences every one of them.
    setDualMono(false);
}

void MixerPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == dualMonoId)
        setDualMono(value != 0);
}

// Switches between one stereo strip and two mono strips. The first strip serves both modes: it
// loses its second meter and is renamed for the left input when the right strip appears. The
// subscriptions are refreshed after the second meter's visibility has changed, and the layout is
// redone because the two modes place the strips differently.
void MixerPanel::setDualMono(bool d)
{
    dualMono = d;
    auto& first = *inputStrips[0];
    first.secondMeter->setVisible(! d);
    first.updateMeterSubscriptions(first.isVisible());
    inputStrips[1]->setVisible(d);
    first.nameLabel.setText(juce::translate(d ? "Input L" : "Input LR"), juce::dontSendNotification);
    resized();
}

// Walks a cursor x across the panel while rest counts the width still free. Both helpers take no
// more than rest, so in a narrow panel the strips on the right shrink to zero width instead of
// getting a negative one.
void MixerPanel::resized()
{
    int rest = std::max(getWidth() - 2 * kSideInset, 0);
    int x = kSideInset;
    const int height = atLeastZero(getHeight() - 2 * kTop);
    const auto skip = [&](int gap) {
        const int w = std::min(rest, gap);
        x += w;
        rest -= w;
    };
    // A slot is 48 wide and the strip sits 2 in from each side, so a full strip is 44 wide. With
    // rest at 30 the slot is 30 and the strip 26.
    const auto place = [&](juce::Component& strip) {
        const int slot = std::min(rest, kSlot);
        strip.setBounds(x + kSlotInset, kTop, atLeastZero(slot - 2 * kSlotInset), height);
        x += slot;
        rest -= slot;
    };
    for (auto& strip : trackStrips)
        place(*strip);
    skip(kGroupGap);
    for (auto& strip : fxStrips)
        place(*strip);
    skip(kGroupGap);
    if (dualMono)
    {
        place(*inputStrips[0]);
        place(*inputStrips[1]);
    }
    else
    {
        // Gap, strip and gap add up to 24 + 48 + 24 = 96, the same as two slots in dual mono, so
        // the pattern strip stays where it is when the mode changes.
        skip(kInputGap);
        place(*inputStrips[0]);
        skip(kInputGap);
    }
    skip(kPatternGap);
    // With enough width the strip starts at 8 + 192 + 26 + 144 + 26 + 96 + 28 + 2 = 522. Below one
    // full slot it takes what is left, less the insets.
    patternStrip->setBounds(x + kSlotInset, kTop, rest < kSlot ? atLeastZero(rest - 2 * kSlotInset) : kPatternWidth,
                            height);
}

// ---------------------------------------------------------------------------

KitTab::KitTab(MarrowinAudioProcessor& processor)
    : DataListener(processor, &processor.getSettings(), {}), masterGlobalLabel(juce::translate("Global Mode")),
      globalModeId(Settings_GlobalModeMask)
{
    const std::array<std::pair<vostrel::StaticPanel*, const char*>, 7> titled{
        {{&chorusPanel, "CHORUS"},
         {&delayPanel, "DELAY"},
         {&inputSendsPanel, "INPUT SENDS"},
         {&masterPanel, "MASTER"},
         {&reverbPanel, "REVERB"},
         {&voiceAllocationPanel, "VOICE ALLOCATION"},
         {&mixerPanel, "MIXER"}}};
    for (auto [panel, title] : titled)
    {
        panel->setTitle(juce::translate(title));
        addAndMakeVisible(*panel);
    }

    mixerPanel.setContent(std::make_unique<MixerPanel>(processor));

    auto& fx = processor.getKit().getFx();
    // Each content is bound and coloured through its local pointer first, because the pointer is
    // null once it has been moved into the frame.
    auto delay = std::make_unique<DelayPanel>(processor, fx, kDelayReserved);
    delay->setParameterIds();
    delay->setHue(DelayPanel::kHue);
    delayPanel.setContent(std::move(delay));

    auto chorus = std::make_unique<ChorusPanel>(processor);
    chorus->setParameterIds();
    chorus->setHue(ChorusPanel::kHue);
    chorusPanel.setContent(std::move(chorus));

    auto reverb = std::make_unique<ReverbPanel>(processor, fx, kDelayReserved);
    reverb->setParameterIds();
    reverb->setHue(ReverbPanel::kHue);
    reverbPanel.setContent(std::move(reverb));

    auto master = std::make_unique<MasterFxPanel>(processor);
    master->setParameterIds();
    master->setHue(kEffectHue);
    masterPanel.setContent(std::move(master));

    auto inputs = std::make_unique<InputSendsPanel>(processor);
    inputs->setParameterIds();
    inputs->setHue(kEffectHue);
    inputSendsPanel.setContent(std::move(inputs));

    auto voices = std::make_unique<VoiceAllocationPanel>(processor);
    voices->bindParameters();
    voiceAllocationPanel.setContent(std::move(voices));

    // Indexed by bit, so the order has to match switches(): mix, input, chorus, delay, reverb,
    // master.
    const std::array<const char*, kSwitches> tooltips{
        "Switch between Pattern Mix Levels or Global Mix Levels",
        "Switch between Pattern External Input Settings or Global External Input Settings",
        "Switch between Pattern Chorus Settings or Global Chorus Settings",
        "Switch between Pattern Delay Settings or Global Delay Settings",
        "Switch between Pattern Reverb Settings or Global Reverb Settings",
        "Switch between Pattern Master Overdrive Settings or Global Master Overdrive Settings"};
    const auto all = switches();
    for (size_t bit = 0; bit < all.size(); ++bit)
    {
        auto* button = all[bit];
        // The master switch gets no text of its own; its caption is masterGlobalLabel, which
        // resized() places above it.
        if (button != &masterGlobalButton)
            button->setButtonText(juce::translate("Global Mode"));
        // The switches are children of the tab, not of the panels. Being added after the panels
        // puts them in front, which they need because they overlap the panels' corners.
        addAndMakeVisible(*button);
        button->setHue(kSwitchHue);
        button->setOpaque(false);
        button->addListener(this);
        button->setTooltip(juce::translate(tooltips[bit]));
        button->setColour(widgets::labeledOnOffButtonBackgroundColourId, juce::Colour(0x00000000));
    }
    addAndMakeVisible(masterGlobalLabel);
    // An opaque component must paint its whole area, which paint() does by filling it.
    setOpaque(true);
    addParameterIds({globalModeId});
}

// The switches are members and still exist while this body runs, so they can be detached here
// before any part of the tab is destroyed.
KitTab::~KitTab()
{
    for (auto* button : switches())
        button->removeListener(this);
}

void KitTab::paint(juce::Graphics& g)
{
    g.fillAll(findColour(kBackgroundColourId));
}

// Lets the voice allocation content reconsider its timer when the tab is shown or hidden. The cast
// yields null, and the call is skipped, if the frame holds no such content.
void KitTab::visibilityChanged()
{
    if (auto* voices = dynamic_cast<VoiceAllocationPanel*>(voiceAllocationPanel.getContent()))
        voices->updateTimer();
}

// Finds the bit by comparing addresses with switches(), then sets or clears only that bit. With a
// mask of 5 (mix and chorus), turning the delay switch on gives 5 | 8 = 13, and turning it off
// again gives 5.
void KitTab::buttonClicked(juce::Button* button)
{
    const auto all = switches();
    for (size_t bit = 0; bit < all.size(); ++bit)
    {
        if (button != all[bit])
            continue;
        const int b = 1 << bit;
        globalModeMask = button->getToggleState() ? (globalModeMask | b) : (globalModeMask & ~b);
        setValueFromGui(globalModeId, globalModeMask);
    }
}

// Keeps the value whole, including bits above 5 that have no switch, so a later click writes those
// bits back unchanged.
void KitTab::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != globalModeId)
        return;
    globalModeMask = value;
    const auto all = switches();
    // Without dontSendNotification the new state would come back through buttonClicked() and be
    // written out again.
    for (size_t bit = 0; bit < all.size(); ++bit)
        all[bit]->setToggleState(((value >> bit) & 1) != 0, juce::dontSendNotification);
}

// Columns are handed out from left to right, each capped by the width that remains. At 1200 by 700
// the top row gets 356, 566 and 202, and the master panel takes the remaining 76, or 72 after its
// gaps. The second row then starts at y = 200.
void KitTab::resized()
{
    const int W = getWidth();
    const int H = getHeight();
    const int a = std::min(H, kRowHeight);
    const int c = atLeastZero(std::min(W, kChorusWidth));
    const int f = atLeastZero(std::min(W - c, kDelayWidth));
    const int h = atLeastZero(std::min(W - c - f, kInputSendsWidth));
    const int t = atLeastZero(std::min(W, kReverbWidth));
    const int rowHeight = atLeastZero(a - 2 * kGap);

    chorusPanel.setBounds(kGap, kGap, atLeastZero(c - 2 * kGap), rowHeight);
    delayPanel.setBounds(c + kGap, kGap, atLeastZero(f - 2 * kGap), rowHeight);
    inputSendsPanel.setBounds(c + f + kGap, kGap, atLeastZero(h - 2 * kGap), rowHeight);
    masterPanel.setBounds(c + f + h + kGap, kGap, atLeastZero(W - c - f - h - 2 * kGap), rowHeight);

    const int u = atLeastZero(std::min(H - a, kRowHeight));
    reverbPanel.setBounds(kGap, a + kGap, atLeastZero(t - 2 * kGap), atLeastZero(u - 2 * kGap));
    // Height left under the reverb row: 700 - 200 - 200 = 300 is over the limit, so the panel gets
    // its full 112. With 100 left it would get 96.
    const int left = H - a - u;
    voiceAllocationPanel.setBounds(kGap, a + kGap + u, atLeastZero(t - 2 * kGap),
                                   left < kVoiceAllocationLimit ? atLeastZero(left - 2 * kGap)
                                                                : kVoiceAllocationHeight);
    // The mixer's height is fixed and does not follow the tab's height; only its width adapts.
    mixerPanel.setBounds(t + kGap, a + kGap, atLeastZero(W - t - 2 * kGap), kMixerHeight);

    // Puts a switch in a panel's top right corner, ending 8 short of the panel's edge. It reads
    // the panel's bounds, so the panels must be placed first.
    const auto corner = [](const vostrel::StaticPanel& panel, juce::Component& button, int height) {
        const int width = std::min(panel.getWidth(), kSwitchWidth);
        button.setBounds(panel.getRight() - width, panel.getY(), atLeastZero(width - kSwitchRightGap), height);
    };
    corner(chorusPanel, chorusGlobalButton, std::min(chorusPanel.getHeight(), kSwitchHeight));
    corner(delayPanel, delayGlobalButton, std::min(delayPanel.getHeight(), kSwitchHeight));
    corner(inputSendsPanel, inputGlobalButton, std::min(inputSendsPanel.getHeight(), kSwitchHeight));
    corner(reverbPanel, reverbGlobalButton, std::min(reverbPanel.getHeight(), kSwitchHeight));
    corner(mixerPanel, mixGlobalButton, kSwitchHeight);

    const int width = std::min(masterPanel.getWidth(), kSwitchWidth);
    const int b = std::min(masterPanel.getHeight(), kSwitchHeight);
    const int x = masterPanel.getRight() - width;
    // This switch sits at the bottom of its panel instead. With a panel height of 196 its top is 2
    // + 196 - 24 = 174.
    masterGlobalButton.setBounds(x, kGap + masterPanel.getHeight() - b, atLeastZero(width - kSwitchRightGap), b);
    const int o = atLeastZero(std::min(masterPanel.getHeight() - b, kSwitchHeight));
    // The caption ends 6 below the switch's top edge: 174 + 6 - 24 = 156, with a height of 24,
    // reaches 180.
    masterGlobalLabel.setBounds(x + kGap, masterGlobalButton.getY() + kLabelLift - o, width, o);
}
} // namespace linqora::marrowin
