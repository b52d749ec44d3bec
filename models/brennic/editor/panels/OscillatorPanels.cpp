/*
 * Runs a sound's two kinds of oscillator panel: one oscillator's tuning, waveform and pulse width,
 * and the vibrato, slide, sync and noise settings common to both. Each constructor builds the
 * controls, wires their handlers to write and starts listening last. Model changes reach
 * valueChanged, which converts the stored word and sets knobs and switches without notification,
 * so that their handlers do not write it back. The tuning panel gets its identifiers from its
 * owner through setParameterIds, the common one names its own. Layout is by columns that shrink
 * from the right when the panel is narrow.
 */
#include "models/brennic/editor/panels/OscillatorPanels.h"

#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>

namespace linqora::brennic
{
namespace
{
constexpr int kMargin = 8;
constexpr int kCoarseTop = 63;
// A semitone is 256 steps of the word, which the 128 fine positions of 2 steps fill exactly, so
// neighbouring semitones neither overlap nor leave a hole.
constexpr int kSemitone = 256;
// A fine step is 1/128 semitone, two steps of the word.
constexpr int kFineStep = 2;
// The lowest tuning word: coarse -63, fine -64.
constexpr int kTuneFloor = 128;
constexpr int kComboWidth = 70;
constexpr int kComboHeight = 21;

// Given to the handler helpers for knobs that move nothing else in the panel.
void nothing(double) {}

int clampedAtZero(int value) { return std::max(value, 0); }

// The page of the sound's track in the modulation menu: 1..4.
ModulationPopupMenu::TargetPage pageOf(const Brennic::Sound& sound) { return sound.getTrackIndex().value_or(0) + 1; }

// Lays out columns from left to right, each as wide as its maximum while the
// width up to `right` lasts.
class Columns
{
public:
    Columns(int left, int rightEdge) : x(left), right(rightEdge) {}

    // The next column's x and width.
    std::pair<int, int> next(int widest)
    {
        // Once x reaches the right edge the remaining columns are 0 wide and x stays put. From 8
        // to 100, three columns of 52 become 52, 40 and 0.
        const int w = clampedAtZero(std::min(right - x, widest));
        const std::pair<int, int> column{x, w};
        x += w;
        return column;
    }

private:
    int x;
    const int right;
};

// A switch's on/off as the unit stores it in the high byte.
bool highByteOn(int stored) { return stored > 255; }
} // namespace

// ---------------------------------------------------------------------------

OscillatorTunePanel::OscillatorTunePanel(BrennicAudioProcessor& processor, Brennic::Sound& sound,
                                         bool firstOscillator)
    : SoundPanel(processor, sound, pageOf(sound), kSources), waveformRow(firstOscillator), drawing(firstOscillator)
{
    juce::Value& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    const std::pair<widgets::BaseKnob*, const char*> knobs[] = {
        {&coarseKnob, "Sets the pitch of the oscillator in semitones."},
        {&fineKnob, "Fine tunes the pitch of the oscillator."},
        {&detuneKnob, "Offsets the frequency of the oscillator by a certain number of hertz (unlike Fine Tune, which "
                      "adjusts the pitch in cents). This enables more detune in the bass notes, and allows a "
                      "different kind of chorus."},
        {&pulseWidthKnob, "Adjusts the shape of the selected oscillator waveform. The center position gives the "
                          "default shape of the waveform. All four waveforms have adjustable shapes."},
        {&pwmSpeedKnob, "Sets the speed of the pulsewidth modulation of the oscillator. This is used to modulate the "
                        "shape of the waveform."},
        {&pwmDepthKnob, "Sets the depth of pulsewidth modulation. Use this to add subtle or drastic motion to the "
                        "sound."},
        {&levelKnob, "Sets the oscillator level. Normal level is 100. The sound can get dirtier at higher levels; "
                     "lower levels produce a cleaner signal through the filters, and also makes filter resonance "
                     "more pronounced."},
    };
    // These knobs keep their full-size drawing.
    for (const auto& [knob, tooltip] : knobs)
    {
        addAndMakeVisible(*knob);
        knob->setTooltip(juce::translate(tooltip));
        knob->referToValue(wheel);
    }
    fineKnob.setName("Fine");
    detuneKnob.setName("Detune");
    levelKnob.setName("Level");
    coarseKnob.setRange(-kCoarseTop, kCoarseTop, 1.0);
    coarseKnob.setName("CoarseTune");

    addAndMakeVisible(drawing);
    drawing.setTooltip(juce::translate("Click and drag horizontally to change pulse width."));
    // The drawing reports drags to oscillatorShapeChanged; the two rows report through
    // changeListenerCallback, and the destructor takes all three registrations back.
    drawing.addListener(this);

    addAndMakeVisible(subOscillatorRow);
    subOscillatorRow.buttonBounds = {0, 0, 38, 20};
    subOscillatorRow.repaint();
    subOscillatorRow.addChangeListener(this);

    // Two knobs share one parameter, so neither can use the plain helper: tuningMoved joins their
    // values into one word.
    coarseKnob.onValueChange = [this] { tuningMoved(coarseKnob); };
    fineKnob.onValueChange = [this] { tuningMoved(fineKnob); };
    setOnValueChangedBipolar(detuneKnob, this, detuneId, nothing);
    // The extra step keeps the drawing on the knob's shape; the opposite way goes through
    // oscillatorShapeChanged.
    setOnValueChangedBipolar(pulseWidthKnob, this, pulseWidthId,
                             [this](double x) { drawing.setShapeValue(static_cast<int>(x)); });
    setOnValueChanged(pwmSpeedKnob, this, pwmSpeedId, nothing);
    setOnValueChanged(pwmDepthKnob, this, pwmDepthId, nothing);
    setOnValueChanged(levelKnob, this, levelId, nothing);

    addAndMakeVisible(waveformRow);
    waveformRow.addChangeListener(this);

    const std::pair<widgets::LabeledOnOffButton*, const char*> buttons[] = {
        {&keytrackButton, "Sets the oscillator pitch to follow the notes played or sequenced. The pitch is constant "
                          "when set to off."},
        {&amButton, "The signal of one oscillator is switched on/off (multiplied) by the pulse wave of the second "
                    "oscillator. This introduces new harmonics with frequencies being the sum and difference "
                    "frequencies of the harmonics of the two oscillators."},
    };
    for (const auto& [button, tooltip] : buttons)
    {
        button->vertical = true;
        addAndMakeVisible(*button);
        button->setTooltip(juce::translate(tooltip));
    }
    // The on state sits in the high byte: 256 is the lowest word that highByteOn reads as on.
    keytrackButton.onClick = [this] { write(keytrackId, keytrackButton.getToggleState() ? 256 : 0); };
    amButton.onClick = [this] { write(amId, amButton.getToggleState() ? 256 : 0); };

    addCaptions({&coarseCaption, &fineCaption, &detuneCaption, &pulseWidthCaption, &pwmSpeedCaption,
                 &pwmDepthCaption, &levelCaption});
    // The tuning knobs offer the pitch modulation; the drawing comes last.
    setMenuOrder({{&coarseKnob, &pitchModId},
                  {&fineKnob, &pitchModId},
                  {&detuneKnob, &detuneId},
                  {&subOscillatorRow, &subOscillatorId},
                  {&levelKnob, &levelId},
                  {&pulseWidthKnob, &pulseWidthId},
                  {&pwmSpeedKnob, &pwmSpeedId},
                  {&pwmDepthKnob, &pwmDepthId},
                  {&keytrackButton, &keytrackId},
                  {&amButton, &amId}});
    // The identifiers in the menu order are filled in later by setParameterIds; the order takes
    // their addresses, so it need not be set again.
    setHighlighted(
        {&coarseKnob, &fineKnob, &detuneKnob, &pulseWidthKnob, &pwmSpeedKnob, &pwmDepthKnob, &levelKnob});
    startListening();
}

OscillatorTunePanel::~OscillatorTunePanel()
{
    drawing.removeListener(this);
    subOscillatorRow.removeChangeListener(this);
    waveformRow.removeChangeListener(this);
}

void OscillatorTunePanel::setParameterIds(const juce::Identifier& level, const juce::Identifier& tune,
                                          const juce::Identifier& waveform, const juce::Identifier& pulseWidth,
                                          const juce::Identifier& subOscillator, const juce::Identifier& detune,
                                          const juce::Identifier& pitchModulation, const juce::Identifier& am,
                                          const juce::Identifier& keytrack, const juce::Identifier& pwmSpeed,
                                          const juce::Identifier& pwmDepth)
{
    // The members are set before they are registered, since valueChanged tells parameters apart by
    // comparing with them.
    levelId = level;
    tuneId = tune;
    waveformId = waveform;
    pulseWidthId = pulseWidth;
    subOscillatorId = subOscillator;
    detuneId = detune;
    pitchModId = pitchModulation;
    amId = am;
    keytrackId = keytrack;
    pwmSpeedId = pwmSpeed;
    pwmDepthId = pwmDepth;
    addParameterIds({levelId, tuneId, waveformId, pulseWidthId, subOscillatorId, detuneId, pitchModId, amId,
                     keytrackId, pwmSpeedId, pwmDepthId});
    // Each call pairs a knob with its parameter and the conversion from the stored word to the
    // knob's scale, the same one valueChanged uses except for the two tuning knobs.
    setDefault(levelKnob, levelId, unipolar);
    // The tuning's default is whole semitones: fine returns to 0.
    setDefault(coarseKnob, tuneId, bipolar);
    // Fine has no parameter of its own, so whatever the word's low part its default is the centre.
    setDefault(fineKnob, tuneId, [](int) { return 0; });
    setDefault(detuneKnob, detuneId, bipolar);
}

// Coarse 1 and fine 10 give the centre plus 256 + 20 = 276. coarseAndFineOf undoes this, and the
// two must be changed together.
int OscillatorTunePanel::tuneOf(int coarse, int fine) { return kTuneCentre + coarse * kSemitone + fine * kFineStep; }

std::pair<int, int> OscillatorTunePanel::coarseAndFineOf(int tune)
{
    // Counted from the lowest word (coarse -63, fine -64), each semitone's
    // fine range lies half a semitone either side of its coarse step.
    const int t = tune - kTuneFloor;
    // The word 16660 less the floor is 16532, which holds 64 whole semitones, so coarse is 64 - 63
    // = 1; the other 148 steps are 148 / 256 * 128 - 64 = 10 fine.
    const double steps = static_cast<double>(t) / kSemitone;
    const int coarse = t / kSemitone - kCoarseTop;
    // Rounding down makes the odd word 16661 show as fine 10 too, as a fine step covers two words.
    const int fine = static_cast<int>(std::floor((steps - std::trunc(steps)) * 128.0 - 64.0));
    // A word below the floor gives a negative remainder: 0 yields coarse -63 and fine -128, which
    // the clamp lifts to -64.
    return {coarse, std::clamp(fine, -64, 63)};
}

// Serves both knobs: whichever moved, both are read, so the other one's part of the word is
// written back as it stands on screen.
void OscillatorTunePanel::tuningMoved(widgets::BaseKnob& moved)
{
    moved.updateChangeHighlight(-1.0f);
    write(tuneId, tuneOf(static_cast<int>(coarseKnob.getValue()), static_cast<int>(fineKnob.getValue())));
}

void OscillatorTunePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Before setParameterIds the members are null and a null id would match the first of them.
    // pitchModId is registered, but no control here shows its value.
    if (id.isNull() || id == pitchModId)
        return;
    if (id == levelId)
        levelKnob.setValueFromModel(unipolar(value), juce::dontSendNotification);
    else if (id == pwmSpeedId)
        pwmSpeedKnob.setValueFromModel(unipolar(value), juce::dontSendNotification);
    else if (id == pwmDepthId)
        pwmDepthKnob.setValueFromModel(unipolar(value), juce::dontSendNotification);
    else if (id == tuneId)
    {
        // One word moves both knobs: 16510 is coarse 0 and fine 63, the next semitone begins at
        // 16512 with fine at -64, and 16640 is coarse 1 and fine 0.
        const auto [coarse, fine] = coarseAndFineOf(value);
        // Silently, or tuningMoved would run between the two and write coarse's new value with
        // fine's old one.
        coarseKnob.setValueFromModel(coarse, juce::dontSendNotification);
        fineKnob.setValueFromModel(fine, juce::dontSendNotification);
    }
    else if (id == detuneId)
        detuneKnob.setValueFromModel(bipolar(value), juce::dontSendNotification);
    else if (id == pulseWidthId)
    {
        const int shape = bipolar(value);
        drawing.setShapeValue(shape);
        pulseWidthKnob.setValueFromModel(shape, juce::dontSendNotification);
    }
    else if (id == waveformId)
    {
        // A source the row has no button for is still drawn (by its name);
        // the row keeps the last one it showed.
        const int source = unipolar(value);
        drawing.waveform = source;
        drawing.updatePath();
        drawing.repaint();
        waveformRow.setSelectedIndex(source);
    }
    else if (id == subOscillatorId)
        subOscillatorRow.setSelectedIndex(unipolar(value), false);
    else if (id == amId)
        amButton.setToggleState(highByteOn(value), juce::dontSendNotification);
    else if (id == keytrackId)
        keytrackButton.setToggleState(highByteOn(value), juce::dontSendNotification);
}

void OscillatorTunePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &waveformRow)
    {
        const int index = waveformRow.getSelectedIndex();
        drawing.waveform = index;
        drawing.updatePath();
        drawing.repaint();
        write(waveformId, toStored(index));
    }
    else if (source == &subOscillatorRow)
        write(subOscillatorId, toStored(subOscillatorRow.getSelectedIndex()));
}

void OscillatorTunePanel::oscillatorShapeChanged(OscillatorSelector*, int shapeValue)
{
    // Silently: the knob's own handler would write the value a second time.
    pulseWidthKnob.setValue(shapeValue, juce::dontSendNotification);
    // The read-out is brought up to date by a call of its own after the silent change.
    pulseWidthKnob.updateValueLabel(pulseWidthKnob.getValue());
    // The drawing's shape is centred on 0, so the offset is added before toStored scales it, the
    // reverse of what valueChanged does with bipolar.
    write(pulseWidthId, toStored(shapeValue + kBipolarOffset));
}

juce::Identifier OscillatorTunePanel::parameterUnder(const juce::MouseEvent& event) const
{
    // Controls in the menu order are found by the base class; the drawing is not among them and is
    // tested here.
    if (const auto id = SoundPanel::parameterUnder(event); ! id.isNull())
        return id;
    // Screen coordinates on both sides make the test independent of which child got the event.
    const auto point = event.getScreenPosition();
    // One drawing stands for two parameters: above the line kWaveformStrip below its top the
    // waveform, from that line down the pulse width.
    const auto bounds = drawing.getScreenBounds();
    if (drawing.isVisible() && bounds.contains(point))
        return point.y < bounds.getY() + kWaveformStrip ? waveformId : pulseWidthId;
    return {};
}

juce::Identifier OscillatorTunePanel::resetTarget(const juce::Identifier& id) const
{
    // The coarse and fine knobs name pitchModId in the menu, but a reset has to put back the
    // tuning they show.
    return id == pitchModId ? tuneId : id;
}

void OscillatorTunePanel::resized()
{
    const int w = clampedAtZero(getWidth() - 2 * kMargin);
    const int h = clampedAtZero(getHeight() - 2 * kMargin);

    // Left: the source row, the drawing and the sub-oscillator row.
    const int lw = std::min(w, 188);
    waveformRow.setBounds(kMargin, kMargin, lw, std::min(h, 20));
    // With h at 80 the row is 20 high at 68; at 30 it has only 10, at 28, just under the waveform
    // row.
    const int subHeight = clampedAtZero(std::min(h - 20, 20));
    subOscillatorRow.setBounds(12, kMargin + h - subHeight, clampedAtZero(lw - 4), subHeight);
    // Its height of h - 40 ends where the sub-oscillator row starts: 28 + 40 = 68 for an h of 80.
    drawing.setBounds(16, 28, clampedAtZero(lw - 16), clampedAtZero(h - 40));

    // Right: the level at the far end, the other knobs and the switches
    // after a gap.
    const int r = w - lw;
    // The level takes its 56 first and stays at the right edge, so a narrow panel cuts the other
    // columns before it.
    const int levelWidth = std::min(r, 56);
    const int levelX = kMargin + w - levelWidth;
    const int levelCaptionHeight = std::min(h, 20);
    levelCaption.setBounds(levelX, 14, levelWidth, levelCaptionHeight);
    levelKnob.setBounds(levelX, 14 + levelCaptionHeight, levelWidth, clampedAtZero(std::min(h - 20, 54)));

    const int rowHeight = clampedAtZero(std::min(h - 12, 80));
    // For an h of 80 the row is 68 high, which gives 20 to the caption and 48 to the knob; 54 is
    // the most a knob gets.
    const int c = std::min(rowHeight, 20);
    const int knobHeight = std::min(rowHeight - c, 54);
    const int start = kMargin + lw;
    // The start is held at levelX when the gap of 12 does not fit. The eight columns of 78 get
    // their full width from a w of 188 + 12 + 624 + 56 = 880.
    Columns columns(std::min(start + 12, levelX), levelX);
    const std::pair<juce::Label*, widgets::BaseKnob*> knobs[] = {
        {&coarseCaption, &coarseKnob},         {&fineCaption, &fineKnob},
        {&detuneCaption, &detuneKnob},         {&pulseWidthCaption, &pulseWidthKnob},
        {&pwmSpeedCaption, &pwmSpeedKnob},     {&pwmDepthCaption, &pwmDepthKnob}};
    for (const auto& [caption, knob] : knobs)
    {
        const auto [x, width] = columns.next(78);
        caption->setBounds(x, 14, width, c);
        knob->setBounds(x, 14 + c, width, knobHeight);
    }
    // The switches go on in the same Columns, so they are the first to lose width. Their top, c -
    // 6, is 14 for a full caption height, level with the captions.
    for (auto* button : {&keytrackButton, &amButton})
    {
        const auto [x, width] = columns.next(78);
        button->setBounds(x, c - 6, width, knobHeight);
    }
}

void OscillatorTunePanel::paint(juce::Graphics& g)
{
    g.setColour(backdropColour());
    // Only the block of the waveform controls has the backdrop; its width has to match lw in
    // resized.
    g.fillRect(kMargin, kMargin, std::min(clampedAtZero(getWidth() - 2 * kMargin), 188),
               clampedAtZero(getHeight() - 2 * kMargin));
}

// ---------------------------------------------------------------------------

OscillatorCommon::OscillatorCommon(BrennicAudioProcessor& processor, Brennic::Sound& sound)
    : SoundPanel(processor, sound, pageOf(sound), kSources)
{
    // These are set first, since the wiring, bindParameters and the menu order below all use them.
    // Unlike the tuning panel's, they do not come from the owner.
    vibratoSpeedId = Sound_OscVibratoSpeed;
    vibratoDepthId = Sound_OscVibratoDepth;
    vibratoFadeId = Sound_OscVibratoFade;
    bendDepthId = Sound_OscBendDepth;
    slideTimeId = Sound_OscSlideTime;
    legatoId = Sound_LegatoMode;
    portamentoId = Sound_PortamentoMode;
    syncAmountId = Sound_OscSyncAmount;
    noteSyncId = Sound_OscNoteSync;
    driftId = Sound_OscillatorDrift;
    syncModeId = Sound_OscSyncMode;
    sampleHoldId = Sound_NoiseSampleAndHold;
    noiseColorId = Sound_NoiseColor;
    noiseFadeId = Sound_NoiseFade;
    noiseLevelId = Sound_NoiseLevel;

    noiseLevelKnob.setName("Level");
    const std::pair<widgets::BaseKnob*, const char*> knobs[] = {
        {&vibratoSpeedKnob, "Sets the frequency of the LFO vibrato that affects both oscillators."},
        {&vibratoDepthKnob, "Sets the amount of vibrato, ranging from subtle variations to wild sweeps."},
        {&vibratoFadeKnob, "Sets the fade-in or fade-out of the vibrato. The center position gives a constant "
                           "vibrato. Positive values give a fade-out, negative values give a fade-in."},
        {&bendDepthKnob, "Sets the amount of autobend. The higher the setting, the more the pitch of a trigged note "
                         "will be offset. The sound will then glide towards its right pitch. If oscillator sync is "
                         "engaged, only the synced oscillator will bend."},
        {&slideTimeKnob, "Sets the time of note slides and the autobend time."},
        {&syncAmountKnob, "Sets the amount of oscillator sync, i.e. how hard the synced oscillator will lock to the "
                          "syncing oscillator's frequency. Maximum value gives so-called \"hard sync\" with the "
                          "strongest sync sound. Lower values gives \"soft sync\" where the synced oscillator can "
                          "lock also to subharmonics of the syncing oscillator."},
        {&sampleHoldKnob, "Sets the tuning of the noise spectrum."},
        {&noiseColorKnob, "Change the colour of the noise."},
        {&noiseFadeKnob, "Sets the fade-in or fade-out of the noise. The center position gives a constant noise "
                         "output. Positive values give a fade-out, negative values give a fade-in."},
        {&noiseLevelKnob, "Sets the level of noise."},
    };
    // Full-size knobs that the mouse wheel leaves alone.
    for (const auto& [knob, tooltip] : knobs)
    {
        addAndMakeVisible(*knob);
        knob->setTooltip(juce::translate(tooltip));
    }

    const std::pair<widgets::LabeledOnOffButton*, const char*> buttons[] = {
        {&legatoButton, "When the mode is activated, envelopes are retrigged for overlapping notes played manually "
                        "on the [KEYBOARD] keys or incoming MIDI notes.. Note that notes on the sequencer are not "
                        "affected."},
        {&restartButton, "Lets the two oscillators start each note in phase with each other. This can give a "
                         "stronger and more consistent bass punch, and can also change the character of the sound "
                         "in other ways."},
        {&driftButton, "Introduces a subtle pitch drift to the oscillators, which can increase their perceived "
                       "\"warmth.\""},
    };
    for (const auto& [button, tooltip] : buttons)
    {
        addAndMakeVisible(*button);
        button->setTooltip(juce::translate(tooltip));
        button->vertical = true;
    }
    addCaptions({&vibratoSpeedCaption, &vibratoDepthCaption, &vibratoFadeCaption, &bendDepthCaption,
                 &slideTimeCaption, &portamentoCaption, &syncAmountCaption, &syncModeCaption, &sampleHoldCaption,
                 &noiseColorCaption, &noiseFadeCaption, &noiseLevelCaption});
    for (auto* title : {&vibratoTitle, &syncTitle, &noiseTitle, &slideTitle})
        addAndMakeVisible(*title);

    const std::pair<juce::ComboBox*, std::pair<juce::StringArray, juce::String>> boxes[] = {
        {&portamentoBox,
         {{"OFF", "ON", "LEGATO"},
          "Portamento: OFF - Turns off the portamento. ON - Turns on the portamento. LEGATO - Turns on the "
          "portamento and uses legato for sliding between notes.\n"}},
        {&syncModeBox,
         {{"OFF", "1->2", "2->1", "METAL"},
          "Enables oscillator sync between the two oscillators. OFF - No oscillator sync. 1->2 - Oscillator 2 is "
          "synchronized to Oscillator 1. 2->1 - Oscillator 1 is synchronized to Oscillator 2 METAL - Both "
          "oscillators are synchronized to each other and both oscillators reset each other."}},
    };
    for (const auto& [box, entries] : boxes)
    {
        addAndMakeVisible(*box);
        // Item ids start at 1 because a juce::ComboBox uses 0 for no selection, so an id is the
        // mode plus 1.
        box->addItemList(entries.first, 1);
        // Shows the first entry until a value arrives; onChange is attached only further down and
        // the change is silent anyway.
        box->setSelectedId(1, juce::dontSendNotification);
        box->setTooltip(juce::translate(entries.second));
    }

    // Knobs that count from 0 use the plain helper, the four with a centre the bipolar one.
    // valueChanged makes the same split in its two tables, and a knob must be on the same side in
    // both.
    setOnValueChanged(vibratoSpeedKnob, this, vibratoSpeedId, nothing);
    setOnValueChanged(vibratoDepthKnob, this, vibratoDepthId, nothing);
    setOnValueChanged(slideTimeKnob, this, slideTimeId, nothing);
    setOnValueChanged(syncAmountKnob, this, syncAmountId, nothing);
    setOnValueChanged(sampleHoldKnob, this, sampleHoldId, nothing);
    setOnValueChanged(noiseLevelKnob, this, noiseLevelId, nothing);
    setOnValueChangedBipolar(vibratoFadeKnob, this, vibratoFadeId, nothing);
    setOnValueChangedBipolar(noiseFadeKnob, this, noiseFadeId, nothing);
    setOnValueChangedBipolar(bendDepthKnob, this, bendDepthId, nothing);
    setOnValueChangedBipolar(noiseColorKnob, this, noiseColorId, nothing);
    // Legato and drift are stored as they are, the restart switch in the
    // high byte.
    legatoButton.onClick = [this] { write(legatoId, legatoButton.getToggleState() ? 1 : 0); };
    restartButton.onClick = [this] { write(noteSyncId, restartButton.getToggleState() ? 256 : 0); };
    driftButton.onClick = [this] { write(driftId, driftButton.getToggleState() ? 1 : 0); };
    // Likewise the portamento mode as it is, the sync mode in the high byte.
    portamentoBox.onChange = [this] { write(portamentoId, portamentoBox.getSelectedId() - 1); };
    // The entry 2->1 has id 3, so mode 2 goes through toStored; valueChanged shifts it back.
    syncModeBox.onChange = [this] { write(syncModeId, toStored(syncModeBox.getSelectedId() - 1)); };

    bindParameters();

    // The legato and drift switches and the portamento mode offer no menu.
    setMenuOrder({{&vibratoFadeKnob, &vibratoFadeId},
                  {&bendDepthKnob, &bendDepthId},
                  {&vibratoSpeedKnob, &vibratoSpeedId},
                  {&vibratoDepthKnob, &vibratoDepthId},
                  {&slideTimeKnob, &slideTimeId},
                  {&restartButton, &noteSyncId},
                  {&syncAmountKnob, &syncAmountId},
                  {&sampleHoldKnob, &sampleHoldId},
                  {&noiseColorKnob, &noiseColorId},
                  {&noiseLevelKnob, &noiseLevelId},
                  {&noiseFadeKnob, &noiseFadeId},
                  {&syncModeBox, &syncModeId}});
    // The same ten knobs that the two tables of valueChanged set; a new knob belongs in both
    // places.
    setHighlighted({&vibratoSpeedKnob, &vibratoDepthKnob, &vibratoFadeKnob, &bendDepthKnob, &slideTimeKnob,
                    &syncAmountKnob, &sampleHoldKnob, &noiseColorKnob, &noiseFadeKnob, &noiseLevelKnob});
    startListening();
}

void OscillatorCommon::bindParameters()
{
    // Every identifier that valueChanged compares with is listed, so a parameter added there has
    // to be added here as well.
    addParameterIds({sampleHoldId, noiseFadeId, noiseLevelId, noiseColorId, vibratoSpeedId, vibratoDepthId,
                     bendDepthId, slideTimeId, driftId, syncModeId, syncAmountId, noteSyncId, vibratoFadeId, legatoId,
                     portamentoId});
}

void OscillatorCommon::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id.isNull())
        return;
    // Pointers keep the table from copying the identifiers; each entry pairs one with the knob
    // that shows it from 0 up. The return skips the later comparisons, as an identifier belongs to
    // one control.
    const std::pair<const juce::Identifier*, widgets::BaseKnob*> plain[] = {
        {&vibratoSpeedId, &vibratoSpeedKnob}, {&vibratoDepthId, &vibratoDepthKnob}, {&slideTimeId, &slideTimeKnob},
        {&syncAmountId, &syncAmountKnob},     {&sampleHoldId, &sampleHoldKnob},     {&noiseLevelId, &noiseLevelKnob}};
    for (const auto& [knobId, knob] : plain)
        if (id == *knobId)
        {
            knob->setValueFromModel(unipolar(value), juce::dontSendNotification);
            return;
        }
    const std::pair<const juce::Identifier*, widgets::BaseKnob*> centred[] = {{&vibratoFadeId, &vibratoFadeKnob},
                                                                              {&bendDepthId, &bendDepthKnob},
                                                                              {&noiseColorId, &noiseColorKnob},
                                                                              {&noiseFadeId, &noiseFadeKnob}};
    for (const auto& [knobId, knob] : centred)
        if (id == *knobId)
        {
            knob->setValueFromModel(bipolar(value), juce::dontSendNotification);
            return;
        }

    // A switch shows on for any non-zero word. The boxes turn a mode back into an item id, so a
    // stored portamento of 2 selects id 3, LEGATO.
    if (id == legatoId)
        legatoButton.setToggleState(value != 0, juce::dontSendNotification);
    else if (id == noteSyncId)
        restartButton.setToggleState(value != 0, juce::dontSendNotification);
    else if (id == driftId)
        driftButton.setToggleState(value != 0, juce::dontSendNotification);
    else if (id == portamentoId)
        portamentoBox.setSelectedId(value + 1, juce::dontSendNotification);
    else if (id == syncModeId)
        // A word between two modes shows the nearer one, the upper at half way.
        syncModeBox.setSelectedId(((value + 128) >> kShift) + 1, juce::dontSendNotification);
}

void OscillatorCommon::resized()
{
    const int w = clampedAtZero(getWidth() - 2 * kMargin);
    const int h = clampedAtZero(getHeight() - 2 * kMargin);
    // With h at 80: titles 20, captions 20 from 28, knobs 40 from 48, switches 54 from 28.
    const int t = std::min(h, 20);
    const int rowY = t + kMargin;
    const int g = std::min(h - t, 20);
    const int controlY = rowY + g;
    const int k = h - t - g;
    const int buttonHeight = std::min(h - t, 54);
    // Centres the box in the knob's height, then lifts it by 5: 28 + 20 - 5 + (40 - 21) / 2 = 52.
    const int comboY = rowY + g - 5 + (k - kComboHeight) / 2;

    const auto knobColumn = [&](Columns& columns, int widest, juce::Component& caption, juce::Component& knob) {
        const auto [x, width] = columns.next(widest);
        caption.setBounds(x, rowY, width, g);
        knob.setBounds(x, controlY, width, k);
        return std::pair<int, int>{x, width};
    };
    const auto comboColumn = [&](Columns& columns, int widest, juce::Component& caption, juce::Component& box) {
        const auto [x, width] = columns.next(widest);
        caption.setBounds(x, rowY, width, g);
        // The box keeps its 70 in any column: in one of 72 it starts 1 in, in one of 54 it
        // overhangs by 8 on either side.
        box.setBounds(x + (width - kComboWidth) / 2, comboY, kComboWidth, kComboHeight);
    };

    // The groups take their width from left to right, each up to a limit, and the noise gets the
    // rest: for a w of 700 that is 158, 254 and 252, then 36.
    const int vw = std::min(w, 158);
    vibratoTitle.setBounds(kMargin, kMargin, vw, t);
    Columns vibrato(kMargin, kMargin + vw);
    knobColumn(vibrato, 52, vibratoSpeedCaption, vibratoSpeedKnob);
    knobColumn(vibrato, 52, vibratoDepthCaption, vibratoDepthKnob);
    knobColumn(vibrato, 52, vibratoFadeCaption, vibratoFadeKnob);

    const int sw = std::min(w - vw, 254);
    const int slideRight = vw + kMargin + sw;
    slideTitle.setBounds(vw + 10, kMargin, clampedAtZero(sw - 2), t);
    // With less than 2 of width for the group the start would pass the right edge, so it is held
    // there.
    Columns slide(std::min(vw + 10, slideRight), slideRight);
    knobColumn(slide, 62, bendDepthCaption, bendDepthKnob);
    knobColumn(slide, 54, slideTimeCaption, slideTimeKnob);
    // The switch takes a column without a caption and starts at the captions' height, as do the
    // two in the sync group.
    const auto [legatoX, legatoWidth] = slide.next(54);
    legatoButton.setBounds(legatoX, rowY, legatoWidth, buttonHeight);
    comboColumn(slide, 72, portamentoCaption, portamentoBox);

    // The columns need 234 of the 252, and the 18 left over take up the sync box's overhang.
    const int yw = std::min(w - vw - sw, 252);
    const int syncX = vw + kMargin + sw;
    syncTitle.setBounds(syncX, kMargin, yw, t);
    Columns sync(syncX, syncX + yw);
    const auto [amountX, amountWidth] = knobColumn(sync, 68, syncAmountCaption, syncAmountKnob);
    // The caption is wider than its knob, by 2 on either side.
    syncAmountCaption.setBounds(amountX - 2, rowY, amountWidth + 4, g);
    for (auto [button, widest] : {std::pair{&restartButton, 58}, std::pair{&driftButton, 54}})
    {
        const auto [x, width] = sync.next(widest);
        button->setBounds(x, rowY, width, buttonHeight);
    }
    comboColumn(sync, 54, syncModeCaption, syncModeBox);

    const int noiseX = syncX + yw;
    // What is left of w after three groups; each took at most what the ones before had left, so
    // this cannot be negative.
    const int noiseWidth = kMargin + w - noiseX;
    noiseTitle.setBounds(noiseX, kMargin, noiseWidth, t);
    // With the gap of 2 the four columns need 218, so below that the level is the first to shrink.
    Columns noise(std::min(noiseX + 2, noiseX + noiseWidth), noiseX + noiseWidth);
    const auto [holdX, holdWidth] = knobColumn(noise, 54, sampleHoldCaption, sampleHoldKnob);
    // "Sample & Hold" needs more room than its knob.
    sampleHoldCaption.setBounds(holdX - 10, rowY, holdWidth + 20, g);
    knobColumn(noise, 54, noiseColorCaption, noiseColorKnob);
    knobColumn(noise, 54, noiseFadeCaption, noiseFadeKnob);
    knobColumn(noise, 54, noiseLevelCaption, noiseLevelKnob);
}
} // namespace linqora::brennic
