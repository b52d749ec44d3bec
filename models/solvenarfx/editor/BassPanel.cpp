/*
 * Connects the bass crossover controls, the graph and the correlation meter to the preset. Stored
 * values arrive in showFromData, which updates the switch and the graph without reporting back;
 * graph drags go the other way, through dragged, to the box, the bar and the binding. The timer
 * feeds sample pairs to the estimator and repaints the meter. The switch's toggle state is shared:
 * it shows the mono setting and also decides whether the timer measures at all.
 */
#include "models/solvenarfx/editor/BassPanel.h"

#include "models/solvenarfx/editor/DynamicsLayout.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

constexpr int kFrequencyEntry = 125;
constexpr int kHighEntry = 126;
constexpr int kLowEntry = 127;
// Stored values hold the 0..127 step above their low eight bits: 16384 >> 8 is 64, and 64 * 256 is
// 16384 again. Shift and step must describe the same factor, or a dragged value would come back as
// a different one.
constexpr int kCoarseShift = 8;
constexpr int kCoarseStep = 256;
constexpr int kMonoOn = 256;
constexpr int kBracketStyle = 2;

// Layout: the meter's strip on the right, the control row under the graph.
constexpr int kMargin = 8;
// Less the inset on both sides, this leaves 82 - 32 = 50 pixels for the meter.
constexpr int kStripWidth = 82;
constexpr int kStripInset = 16;
// The plate stops short of the meter's strip.
constexpr int kPlateCut = 72;
constexpr int kCorrelationCaptionHeight = 24;
constexpr int kRowHeight = 50;
constexpr int kSwitchColumn = 52;
constexpr int kValueColumn = 50;
constexpr int kFirstSkip = 15;
constexpr int kColumnSkip = 17;
constexpr int kSwitchRoom = 20;
constexpr int kSwitchWidth = 24;
constexpr int kSwitchHeight = 8;
constexpr int kFilterCaptionHeight = 20;
constexpr int kGraphBottomGap = 4;

const char* const kMonoHelp = "BASS Sets if the low band part of the signal should be in stereo or mono.";
const char* const kFrequencyHelp = "XFREQ Crossover frequency sets the frequency of the crossover filter.";
const char* const kLowHelp = "LO GAIN Sets the gain/attenuation of the low band part of the signal.";
const char* const kHighHelp = "HI GAIN Sets the gain/attenuation of the high band part of the signal.";


// Adapts a text function taking a double to the int-to-std::string form that the boxes accept. It
// captures only the function pointer, so the result may outlive this call.
std::function<std::string(int)> textOf(juce::String (*text)(double))
{
    return [text](int value) { return text(value).toStdString(); };
}
} // namespace

BassPanel::BassPanel(SolvenarAudioProcessor& owner) : processor(owner), binding(owner, *this, false)
{
    addAndMakeVisible(monoSwitch);
    monoSwitch.setTooltip(juce::translate(kMonoHelp));
    // Writes 256 or 0. showFromData sets the switch with dontSendNotification, so showing a stored
    // value does not run this handler and write it back.
    monoSwitch.onClick = [this] {
        binding.setValueFromGui(Preset_CrossoverMono, monoSwitch.getToggleState() ? kMonoOn : 0);
    };
    binding.addMenuTarget(monoSwitch, Preset_CrossoverMono);

    for (auto* box : {&frequencyBox, &lowBox, &highBox})
        box->boxSize = kBracketStyle;
    frequencyBox.setValueToString(textOf(crossoverFrequencyText));
    lowBox.setValueToString(textOf(crossoverLevelText));
    highBox.setValueToString(textOf(crossoverLevelText));
    binding.bindTextBox(frequencyBox, &frequencyBar, Preset_CrossoverFrequency, Conversion::coarse, kFrequencyHelp,
                        kFrequencyEntry);
    binding.bindTextBox(lowBox, &lowBar, Preset_CrossoverLoGain, Conversion::coarse, kLowHelp, kLowEntry);
    binding.bindTextBox(highBox, &highBar, Preset_CrossoverHiGain, Conversion::coarse, kHighHelp, kHighEntry);
    spanBox(frequencyBar, frequencyBox);
    spanBox(lowBar, lowBox);
    spanBox(highBar, highBox);

    addAndMakeVisible(correlationMeter);
    addAndMakeVisible(graph);
    for (auto* caption :
         {&filterCaption, &monoCaption, &frequencyCaption, &lowCaption, &highCaption, &correlationCaption})
    {
        // Each caption's initial text serves as its translation key. The mono caption's text is
        // replaced later, whenever showFromData receives that setting.
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    graph.addListener(this);

    // The switch has no text box to bind, so its id is registered by itself; showFromData handles
    // it along with the three crossover values.
    binding.addParameterIds({Preset_CrossoverMono});
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
    startTimer(kPanelTimerMs);
}

BassPanel::~BassPanel()
{
    // The callback uses the binding, the meter and the estimator, so it is stopped before any
    // member is destroyed.
    stopTimer();
    graph.removeListener(this);
}

// Assigns the graph's fields directly, which calls no listener, so a value from the preset is not
// sent back as a drag. The low eight bits are dropped: 16639 shows as step 64, the same as 16384.
// Other ids return before the repaint.
void BassPanel::showFromData(const juce::Identifier& id, int raw)
{
    const float steps = static_cast<float>(raw >> kCoarseShift);
    if (id == Preset_CrossoverMono)
    {
        // Any word but 0 is mono, also one below a whole step.
        const bool mono = raw != 0;
        monoSwitch.setToggleState(mono, juce::dontSendNotification);
        monoCaption.setText(juce::translate(mono ? "Mono" : "Stereo"), juce::dontSendNotification);
        return;
    }
    if (id == Preset_CrossoverFrequency)
        graph.crossover = steps;
    else if (id == Preset_CrossoverHiGain)
        graph.hiGain = steps;
    else if (id == Preset_CrossoverLoGain)
        graph.loGain = steps;
    else
        return;
    graph.repaint();
    graph.resized();
}

// Common path for all three handles. The box is set silently so that its own change callback does
// not run. Drags move in whole pixels from whole steps, so the cast loses nothing: 64 is written
// as 16384.
void BassPanel::dragged(juce::Slider& box, widgets::ModulationSlider& bar, const juce::Identifier& id, float value)
{
    box.setValue(value, juce::dontSendNotification);
    bar.setValue(value);
    binding.setValueFromGui(id, static_cast<int>(value) * kCoarseStep);
}

void BassPanel::crossoverFrequencyChanged(float value)
{
    dragged(frequencyBox, frequencyBar, Preset_CrossoverFrequency, value);
}

void BassPanel::lowLevelChanged(float value) { dragged(lowBox, lowBar, Preset_CrossoverLoGain, value); }

void BassPanel::highLevelChanged(float value) { dragged(highBox, highBar, Preset_CrossoverHiGain, value); }

void BassPanel::timerCallback()
{
    // While hidden, the estimator gets no pairs either; when shown again it continues from its old
    // window and smoothed value.
    if (! isVisible())
        return;
    binding.showRings();
    // Mono is shown as full correlation without calling the estimator, whose state stays frozen.
    // After switching back to stereo, the reading resumes from the last smoothed value.
    correlationMeter.correlation =
        monoSwitch.getToggleState() ? 1.0f : estimator.update(processor.getBassSample(0), processor.getBassSample(1));
    correlationMeter.repaint();
}

void BassPanel::setHue(int newHue)
{
    vostrel::Panel::setHue(newHue);
    // The casts give the braced list one element type, which the loop needs. The correlation meter
    // is left out because it paints in fixed colours.
    for (widgets::HasHue* child : {static_cast<widgets::HasHue*>(&monoSwitch), static_cast<widgets::HasHue*>(&frequencyBox),
                                   static_cast<widgets::HasHue*>(&lowBox), static_cast<widgets::HasHue*>(&highBox),
                                   static_cast<widgets::HasHue*>(&frequencyBar), static_cast<widgets::HasHue*>(&lowBar),
                                   static_cast<widgets::HasHue*>(&highBar), static_cast<widgets::HasHue*>(&graph)})
        child->setHue(newHue);
}

void BassPanel::paint(juce::Graphics& g)
{
    g.setColour(widgets::hueColourOf(*this, hue, 3));
    // At width 400 the plate covers x 8 to 320, just short of the meter's caption at 326. The
    // outer std::max calls keep a very small panel from giving negative sizes.
    g.fillRect(kMargin, kMargin, std::max(std::max(getWidth() - 2 * kMargin, 0) - kPlateCut, 0),
               std::max(getHeight() - 2 * kMargin, 0));
}

// Cuts the area up in order: the meter's strip from the right, the control row from the bottom,
// then the graph from what remains. Changing that order changes who gets the space. For a 500 by
// 300 panel the graph ends up at (16, 36), 394 wide and 202 high.
void BassPanel::resized()
{
    auto area = getLocalBounds();
    const auto strip = area.removeFromRight(std::min(getWidth(), kStripWidth)).reduced(kStripInset);
    auto meterArea = strip;
    correlationCaption.setBounds(
        meterArea.removeFromTop(std::min(kCorrelationCaptionHeight, meterArea.getHeight())).expanded(kMargin, 0));
    // Extends the meter into the strip's lower inset so that it ends level with the plate: in a
    // panel 300 high, both stop at 292.
    correlationMeter.setBounds(meterArea.withHeight(meterArea.getHeight() + kMargin));

    auto left = area.reduced(kMargin);
    const auto row = left.removeFromBottom(std::min(kRowHeight, left.getHeight()));
    PixelRun across(row.getX(), row.getWidth());
    across.skip(kFirstSkip);
    int k = 0;
    int x = across.take(kSwitchColumn, &k);
    PixelRun down(row.getY(), row.getHeight());
    int taken = 0;
    const int captionY = down.take(kCaptionHeight, &taken);
    monoCaption.setBounds(x - 2, captionY, k + 4, taken);
    const int switchY = down.take(kSwitchRoom, &taken);
    // Centres the switch in its column: 52 pixels leave (52 - 24) / 2 = 14 on either side.
    monoSwitch.setBounds(x + (k - kSwitchWidth) / 2, switchY + (taken - kSwitchHeight) / 2, kSwitchWidth,
                         kSwitchHeight);

    const std::tuple<juce::Component*, juce::Slider*, juce::Component*, int> columns[] = {
        {&frequencyCaption, &frequencyBox, &frequencyBar, 2},
        {&lowCaption, &lowBox, &lowBar, 2},
        {&highCaption, &highBox, &highBar, 4}};
    for (const auto& [caption, box, bar, widen] : columns)
    {
        // Given enough room, the columns start 84, 151 and 218 pixels into the row, and the last
        // ends at 268.
        across.skip(kColumnSkip);
        x = across.take(kValueColumn, &k);
        PixelRun column(row.getY(), row.getHeight());
        const int labelY = column.take(kCaptionHeight, &taken);
        // Widens only the caption, equally on both sides: 50 becomes 54 or 58, and it stays
        // centred over its box.
        caption->setBounds(x - widen, labelY, k + 2 * widen, taken);
        const int boxY = column.take(kBoxHeight, &taken);
        box->setBounds(x + (k - kValueColumn) / 2, boxY + (taken - kBoxHeight) / 2, kValueColumn, kBoxHeight);
        const int barY = column.take(kBarHeight, &taken);
        bar->setBounds(x + (k - kBarWidth) / 2, barY + (taken - kBarHeight) / 2, kBarWidth, kBarHeight);
    }

    left.removeFromTop(std::min(kMargin, left.getHeight()));
    filterCaption.setBounds(left.removeFromTop(std::min(kFilterCaptionHeight, left.getHeight())));
    left.removeFromBottom(std::min(kGraphBottomGap, left.getHeight()));
    left.removeFromLeft(std::min(kMargin, left.getWidth()));
    graph.setBounds(left);
}
} // namespace linqora::solvenarfx
