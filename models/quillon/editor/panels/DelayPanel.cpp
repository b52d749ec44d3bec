/*
 * Binds the delay's knobs, switch and slider to the FX track's stored parameters and keeps the
 * ring and filter graphs in step with them. A turn by the user runs the control's handler, which
 * moves the matching graph and writes the value under its id. A change from the model arrives in
 * valueChanged, which moves the control and the same graph. The high-resolution values run
 * 0..32512, with 256 to a whole step, and the time and width knobs show them shifted by an offset.
 * The constructor wires the controls while the ids are still null, so listenToParameters has to
 * follow it to fill and register them.
 */
#include "models/quillon/editor/panels/DelayPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::quillon
{
namespace
{
// The feedback knob steps through whole positions 0..127, unlike the high-resolution knobs with
// their 0..32512.
constexpr int kLastPosition = 127;
// A hundredth of a stored unit, so a knob's value can carry a fraction that has to be cut off
// before it is written.
constexpr double kStep = 0.01;

// Stands in as the graph callback for the volume knob and the reverb slider, which no picture
// follows.
void nothing(double) {}

// The ring graph's feedback is the number the feedback knob shows.
double feedbackShown(double position) { return widgets::percentOf64Text(position).getIntValue(); }

// Layout: four columns of controls from the left, two rows, the ring graph
// in a column at the right.
constexpr int kLeft = 8;
constexpr int kTop = 12;
constexpr int kColumn = 82;
// The upper row takes up to this height first; the lower row gets what remains, up to the same
// limit.
constexpr int kRowMax = 100;
constexpr int kRowGap = 5;
// Height kept at the top of a row for its caption; the control starts below it.
constexpr int kStrip = 20;
constexpr int kCaptionW = 60;
constexpr int kWideCaptionW = 64;
constexpr int kCaptionH = 14;
constexpr int kKnobMax = 57;
constexpr int kButtonMax = 32;
constexpr int kSliderW = 50;
constexpr int kSliderH = 53;
constexpr int kSliderDrop = 5;
constexpr int kRingColumn = 150;
constexpr int kRingRight = 16;
constexpr int kRingSize = 147;
constexpr int kBackdrop = 8;
} // namespace

// The watcher is the last member declared, so the captions and globalMode that its callback uses
// are already built when it is constructed, and still exist when it is destroyed.
DelayPanel::DelayPanel(QuillonAudioProcessor& processor, Quillon::Fx& fx, int trackNumber)
    : QuillonPanel(processor, fx, trackNumber), feedbackKnob("Feedback", kLastPosition, widgets::percentOf64Text),
      globalModeWatcher(processor, processor.getSettings(), [this](int mask) { showGlobalMode(mask); })
{
    // One mouse wheel preference, taken by reference and handed to the six knobs and the reverb
    // slider.
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();

    // Neither graph has room in the layout: hidden, they only follow the
    // values.
    addChildComponent(hpGraph);
    hpGraph.setTooltip(
        juce::translate("Click and drag to change the filter cutoff frequency of the high pass filter."));
    hpGraph.addChangeListener(this);
    lpGraph.setPointLevel(0u, 64);
    lpGraph.setPointLevel(1u, -60);
    addChildComponent(lpGraph);
    lpGraph.setTooltip(
        juce::translate("Click and drag to change the filter cutoff frequency of the low pass filter."));
    lpGraph.addChangeListener(this);

    const std::pair<widgets::BaseKnob*, const char*> knobs[] = {
        {&timeKnob, "Sets the delay time relative to the current BPM. Measured in 128th notes. A setting of 32 equals "
                    "a one beat delay (four 1/16th notes)."},
        {&hpKnob, "Sets the highpass filtering of the delay."},
        {&lpKnob, "Sets the lowpass filtering of the delay."},
        {&feedbackKnob, "Sets the amount of delay output that will be fed back into the input of the delay. High "
                        "values may result in rapidly increasing, even infinite delays. Note that high feedback can "
                        "lead to a very loud signal."},
        {&widthKnob, "Sets the location in the stereo field of the delay signal."},
        {&volumeKnob, "Adjusts the volume of the delay signal."}};
    for (const auto& [knob, tooltip] : knobs)
    {
        addAndMakeVisible(knob);
        knob->setTooltip(juce::translate(tooltip));
        knob->referToValue(wheel);
    }
    // The knob runs 256..32768 for a stored 0..32512, so divided by 256 it reads 1..128 and a
    // delay of zero can't be set.
    timeKnob.setRange(kTimeOffset, 32512 + kTimeOffset, kStep);
    hpKnob.setCompact(true);
    hpKnob.setRange(0.0, 32512.0, kStep);
    lpKnob.setCompact(true);
    lpKnob.setRange(0.0, 32512.0, kStep);
    widthKnob.setRange(-kWidthCentre, 32512 - kWidthCentre, kStep);
    volumeKnob.setRange(0.0, 32512.0, kStep);

    // Written out by hand because the knob and the stored value differ by kTimeOffset. At 8192 the
    // ring gets 8192 / 256 = 32, while 8192 - 256 = 7936 is written.
    timeKnob.onValueChange = [this] {
        const double x = timeKnob.getValue();
        timeKnob.updateChangeHighlight(-1.0f);
        ringGraph.setDelayTime(x / 256.0);
        write(ids[time], static_cast<int>(x) - kTimeOffset);
    };
    editor_components::setOnValueChanged(feedbackKnob, this, ids[feedback],
                                         [this](double x) { ringGraph.setFeedback(feedbackShown(x)); });
    // The graph's point sits on whole steps: 8191 / 256 is cut to 31, and 8192 gives 32. The
    // low-pass handler below does the same.
    editor_components::setOnValueChangedHighRes(hpKnob, this, ids[hpFilter], [this](double x) {
        hpGraph.setPointPosition(0u, static_cast<int>(x / 256.0));
    });
    editor_components::setOnValueChangedHighRes(lpKnob, this, ids[lpFilter], [this](double x) {
        lpGraph.setPointPosition(0u, static_cast<int>(x / 256.0));
    });
    widthKnob.onValueChange = [this] {
        const double x = widthKnob.getValue();
        widthKnob.updateChangeHighlight(-1.0f);
        ringGraph.setWidth(x / 256.0);
        // The centre is added before the cast, so the cut is made on a number that is not negative
        // and goes downward on both sides of the centre. At -0.5 this writes 16383; casting first
        // would give 16384.
        write(ids[width], static_cast<int>(x + kWidthCentre));
    };
    editor_components::setOnValueChangedHighRes(volumeKnob, this, ids[volume], nothing);

    addAndMakeVisible(pingPongButton);
    pingPongButton.setTooltip(
        juce::translate("Sets the delay signal to alternate, \"ping pong\", across the stereo field."));
    pingPongButton.setClickingTogglesState(true);
    // The switch stands centred under its caption.
    pingPongButton.vertical = true;
    // JUCE flips the toggle state before it calls onClick, so the state read here is already the
    // new one. It is stored as 0 or 1 shifted up by kShift, and valueChanged tests the unipolar
    // value against 0.
    pingPongButton.onClick = [this] {
        const bool on = pingPongButton.getToggleState();
        write(ids[pingPong], (on ? 1 : 0) << kShift);
        ringGraph.pingPong = on;
        ringGraph.repaint();
    };

    addAndMakeVisible(reverbSlider);
    reverbSlider.setTooltip(juce::translate("Sets the amount of delay signal to send through to the reverb."));
    reverbSlider.referToValue(wheel);
    reverbSlider.setRange(0.0, 32512.0, kStep);
    editor_components::setOnValueChangedHighRes(reverbSlider, this, ids[reverbSend], nothing);

    addAndMakeVisible(ringGraph);
    ringGraph.setTooltip(juce::translate("Spacing is determined by the Time parameter, gradual decrease or increase "
                                         "depends on the Feedback, and clarity or distortion is set using the "
                                         "Overdrive parameter."));

    addCaptions({&timeCaption, &hpCaption, &lpCaption, &feedbackCaption, &widthCaption, &pingPongCaption,
                 &volumeCaption, &reverbCaption});

    // The entries point into the ids array, whose identifiers are still null here.
    // listenToParameters assigns them in place, so the pointers stay good as long as the array
    // itself is not replaced.
    setMenuOrder({{&timeKnob, &ids[time]},
                  {&feedbackKnob, &ids[feedback]},
                  {&hpKnob, &ids[hpFilter]},
                  {&lpKnob, &ids[lpFilter]},
                  {&widthKnob, &ids[width]},
                  {&reverbSlider, &ids[reverbSend]},
                  {&volumeKnob, &ids[volume]},
                  {&pingPongButton, &ids[pingPong]}});
    // The FX track has no modulation entries: the knobs only fade.
    constexpr int kNoEntry = -1;
    setLiveKnobs({{&timeKnob, kNoEntry},
                  {&hpKnob, kNoEntry},
                  {&lpKnob, kNoEntry},
                  {&feedbackKnob, kNoEntry},
                  {&widthKnob, kNoEntry},
                  {&volumeKnob, kNoEntry}});
    startListening();
}

DelayPanel::~DelayPanel()
{
    // onTimerTick uses reverbSlider, which is destroyed before the base class, so the timer stops
    // while the slider still exists.
    stopTimer();
    hpGraph.removeChangeListener(this);
    lpGraph.removeChangeListener(this);
}

// Lists the same eight labels as the addCaptions call in the constructor. A new caption has to go
// into both, or it will miss the global mode colours.
std::vector<juce::Component*> DelayPanel::captions()
{
    return {&timeCaption,  &hpCaption,       &lpCaption,     &feedbackCaption,
            &widthCaption, &pingPongCaption, &volumeCaption, &reverbCaption};
}

void DelayPanel::listenToParameters()
{
    // The identifiers are matched to Slot by position, so this list must keep the enum's order. It
    // comes first because the calls below read the ids.
    ids = {FX_DelayTime,     FX_DelayFeedback, FX_DelayHpFilter,   FX_DelayLpFilter,
           FX_DelayWidth,    FX_DelayPingPong, FX_DelayReverbSend, FX_DelayVolume};
    addParameterIds({ids.begin(), ids.end()});
    globalModeWatcher.watch();

    // The converters turn a stored default into the knob's own scale: a time of 7936 becomes 8192,
    // a width of 16384 becomes 0, and feedback becomes a whole position.
    const auto same = [](int stored) { return stored; };
    setDefault(timeKnob, ids[time], [](int stored) { return stored + kTimeOffset; });
    setDefault(feedbackKnob, ids[feedback], unipolar);
    setDefault(hpKnob, ids[hpFilter], same);
    setDefault(lpKnob, ids[lpFilter], same);
    setDefault(widthKnob, ids[width], [](int stored) { return stored - kWidthCentre; });
    setDefault(reverbSlider, ids[reverbSend], same);
    setDefault(volumeKnob, ids[volume], same);

    // Shown at once, before the first update arrives.
    if (int current = 0; data.getValue(ids[pingPong], current))
        pingPongButton.setToggleState(current != 0, juce::dontSendNotification);
}

void DelayPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Until listenToParameters runs, the ids are null too, so a null id would match ids[time] and
    // move the time knob.
    if (id.isNull())
        return;
    // The whole-step value, for the feedback knob, the graphs and the switch. The high-resolution
    // controls are given the full value instead, so they keep its fraction.
    const int v = unipolar(value);
    if (id == ids[time])
    {
        // takesUnitValues decides whether the picture follows; the knob is handed the value either
        // way. Adding 1.0 matches the knob's offset: 7936 / 256 + 1 = 32, the same number the
        // knob's handler draws.
        if (takesUnitValues(timeKnob))
            ringGraph.setDelayTime(value / 256.0 + 1.0);
        showOnHighResKnob(timeKnob, value + kTimeOffset);
    }
    else if (id == ids[feedback])
    {
        if (takesUnitValues(feedbackKnob))
            ringGraph.setFeedback(feedbackShown(v));
        showOnKnob(feedbackKnob, v);
    }
    else if (id == ids[hpFilter])
    {
        if (takesUnitValues(hpKnob))
            hpGraph.setPointPosition(0u, v);
        showOnHighResKnob(hpKnob, value);
    }
    else if (id == ids[lpFilter])
    {
        if (takesUnitValues(lpKnob))
            lpGraph.setPointPosition(0u, v);
        showOnHighResKnob(lpKnob, value);
    }
    else if (id == ids[width])
    {
        // The ring moves in whole steps here, while a turn of the knob passes it the fraction as
        // well.
        if (takesUnitValues(widthKnob))
            ringGraph.setWidth(v - kBipolarOffset);
        showOnHighResKnob(widthKnob, value - kWidthCentre);
    }
    else if (id == ids[pingPong])
        showPingPong(v != 0);
    else if (id == ids[reverbSend])
        reverbSlider.setValueFromModel(value);
    else if (id == ids[volume])
        showOnHighResKnob(volumeKnob, value);
}

void DelayPanel::showPingPong(bool on)
{
    // pingPong is a plain field of the graph, so setting it draws nothing until repaint is called.
    // The button is set without notification, which keeps onClick from writing the model's own
    // value back.
    ringGraph.pingPong = on;
    ringGraph.repaint();
    pingPongButton.setToggleState(on, juce::dontSendNotification);
}

void DelayPanel::showGlobalMode(int mask)
{
    // The mask can carry other bits, so just the delay's is tested. The flag is set first because
    // the colour scheme is chosen from it.
    globalMode = (mask & Quillon::Settings::kGlobalDelay) != 0;
    editor_components::setColourScheme(globalMode, captions());
}

void DelayPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // Were the filter graphs ever given room, a drag of one would set its
    // knob and parameter to the point's position.
    const auto follow = [this](widgets::FilterGraph& graph, widgets::UniHighResKnob& knob, Slot slot) {
        // The point holds a whole step, so the shift brings it to the stored scale with no
        // fraction. The same number then suits both the knob and the parameter, as the filters
        // have no offset.
        const int stored = graph.points[0].position << kShift;
        showOnHighResKnob(knob, stored);
        write(ids[slot], stored);
    };
    if (source == &hpGraph)
        follow(hpGraph, hpKnob, hpFilter);
    else if (source == &lpGraph)
        follow(lpGraph, lpKnob, lpFilter);
}

// The reverb slider is not in the setLiveKnobs list, so its highlight is faded here.
void DelayPanel::onTimerTick() { reverbSlider.updateChangeHighlight(kFadeStep); }

void DelayPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    // JUCE paints a component before its children, so this rectangle lies behind the ring and
    // shows as a border of kBackdrop pixels around it.
    g.fillRect(ringGraph.getBounds().expanded(kBackdrop));
}

void DelayPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int contentH = std::max(h - 2 * kTop, 0);
    const int topRow = std::min(contentH, kRowMax);
    const int bottomTop = kTop + topRow + kRowGap;
    // At a height of 180 the content is 156: the upper row takes 100, the lower gets 156 - 100 - 5
    // = 51, and its knobs are 51 - 20 = 31 high. The clamp stops a short panel from giving a
    // negative height.
    const int bottomRow = std::clamp(contentH - topRow - kRowGap, 0, kRowMax);
    const auto controlH = [](int row, int most) { return std::clamp(row - kStrip, 0, most); };
    const auto columnX = [](int column) { return kLeft + column * kColumn; };
    // Centres a caption in its column: in column 1, which starts at 90, a caption 60 wide begins
    // at 90 + (82 - 60) / 2 = 101.
    const auto placeCaption = [&columnX](juce::Label& caption, int column, int y, int captionW) {
        caption.setBounds(columnX(column) + (kColumn - captionW) / 2, y, captionW, kCaptionH);
    };

    // Time, ping-pong, width and feedback above.
    placeCaption(timeCaption, 0, kTop, kCaptionW);
    timeKnob.setBounds(columnX(0), kTop + kStrip, kColumn, controlH(topRow, kKnobMax));
    placeCaption(pingPongCaption, 1, kTop, kCaptionW);
    pingPongButton.setBounds(columnX(1), kTop + kStrip, kColumn, controlH(topRow, kButtonMax));
    placeCaption(widthCaption, 2, kTop, kWideCaptionW);
    widthKnob.setBounds(columnX(2), kTop + kStrip, kColumn, controlH(topRow, kKnobMax));
    placeCaption(feedbackCaption, 3, kTop, kCaptionW);
    feedbackKnob.setBounds(columnX(3), kTop + kStrip, kColumn, controlH(topRow, kKnobMax));

    // The filters, the reverb send and the volume below.
    placeCaption(hpCaption, 0, bottomTop, kCaptionW);
    hpKnob.setBounds(columnX(0), bottomTop + kStrip, kColumn, controlH(bottomRow, kKnobMax));
    placeCaption(lpCaption, 1, bottomTop, kCaptionW);
    lpKnob.setBounds(columnX(1), bottomTop + kStrip, kColumn, controlH(bottomRow, kKnobMax));
    placeCaption(reverbCaption, 2, bottomTop, kCaptionW);
    // The slider keeps its fixed size whatever the row height, unlike the knobs beside it.
    reverbSlider.setBounds(columnX(2) + (kColumn - kSliderW) / 2, bottomTop + kStrip + kSliderDrop, kSliderW,
                           kSliderH);
    placeCaption(volumeCaption, 3, bottomTop, kCaptionW);
    volumeKnob.setBounds(columnX(3), bottomTop + kStrip, kColumn, controlH(bottomRow, kKnobMax));

    // The ring is placed from the right edge at a fixed size. The control columns end at 8 + 4 *
    // 82 = 336 and this column starts at w - 166, so the two meet at a width of 502.
    const int ringColumnX = w - kRingRight - kRingColumn;
    ringGraph.setBounds(ringColumnX + (kRingColumn - kRingSize) / 2, (h - 2 * kTop - kRingSize) / 2 + kTop,
                        kRingSize, kRingSize);

    // No room for the filter graphs.
    hpGraph.setBounds({});
    lpGraph.setBounds({});
}
} // namespace linqora::quillon
