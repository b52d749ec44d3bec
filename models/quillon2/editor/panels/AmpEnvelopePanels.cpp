/*
 * Builds and lays out two amp envelope panels and the container that shows one of them at a time.
 * Parameter handles enter through the container's bindParameters, which binds both panels and
 * gives the mode to the button row and to a function wrapper; the wrapper calls showMode, which
 * only flips visibility. Inside a panel one handle goes to several controls, so a decay's box, its
 * infinite switch and the graph all work on the same parameter. Constructors add the children and
 * set their first ranges, then comes the binding; resized derives the whole geometry from the
 * current size.
 */
#include "models/quillon2/editor/panels/AmpEnvelopePanels.h"

#include "models/quillon2/editor/adapters/LabelLayout.h"

#include "editor/widgets/FontButton.h"
#include "editor/widgets/IconFonts.h"

#include <algorithm>

namespace linqora::quillon2
{
namespace
{
// The connector lines keep the amp section's colour whatever hue the panel
// is given.
constexpr int kLineHue = 13;
// The envelope row at the bottom: its share of the height, the part of it
// the controls use, and the ADSR row's side margins.
constexpr int kStrip = 48;
// Pixels left free under the envelope row: a full strip of 48 gives a row 44 high.
constexpr int kStripGap = 4;
constexpr int kMargin = 8;
// The longest finite time a box offers; the switches own the step above.
constexpr int kLongestFinite = 126;
constexpr int kInfinite = 127;
constexpr int kWideBoxes = 1;

const char* const kGraphTooltip = "Click and drag the points to change the envelope settings.";
const char* const kInfiniteDecayTooltip = "Enable or disable infinite decay time.";

// The switch over a time: off 0, kept 126 until a switch-on keeps the time
// it replaces, on at 127.
template <typename Values>
Values infiniteSwitchValues()
{
    // Serves any adapter type with these three fields, so decay, release and hold all start from
    // the same numbers.
    Values values;
    values.current = 0;
    values.remembered = kLongestFinite;
    values.onValue = kInfinite;
    return values;
}

void addLabels(juce::Component& panel, std::initializer_list<widgets::SmallLabel*> labels)
{
    for (auto* label : labels)
    {
        label->setJustificationType(juce::Justification::centredTop);
        panel.addAndMakeVisible(*label);
    }
}

void addLines(juce::Component& panel, std::initializer_list<widgets::RectangleWidget*> lines)
{
    for (auto* line : lines)
    {
        panel.addAndMakeVisible(*line);
        colourConnectorLine(*line, kLineHue);
    }
}

// A box that stops one step short of the infinite time until its parameter
// gives it its own range, and names that time while it is disabled.
void limitToFinite(gui_widgets::TextBoxModSlider& slider, const juce::String& specialText)
{
    slider.style.specialText = specialText;
    // The qualified name picks juce::Slider's own setRange even if a derived slider declares
    // another one. The steps run 0, 1, 2 up to 126, so 127 cannot be reached by dragging within
    // this range.
    slider.juce::Slider::setRange(0.0, kLongestFinite, 1.0);
}

// The row of envelope columns at the bottom of a panel of height h.
juce::Rectangle<int> stripOf(int width, int height)
{
    // A panel 200 high gets a row at y 152 with height 44. One only 30 high gives the whole height
    // to the strip, so the row starts at 0 and is 26 high; below 4 the row's height stops at 0
    // instead of turning negative.
    const int strip = std::min(height, kStrip);
    return {0, height - strip, width, std::max(strip - kStripGap, 0)};
}
} // namespace

// ---------------------------------------------------------------------------

AdsrAmpEnvelopePanel::AdsrAmpEnvelopePanel()
{
    addAndMakeVisible(graph);
    graph.setTooltip(kGraphTooltip);

    addLabels(*this, {&attackLabel, &resetLabel, &decayLabel, &infiniteDecayLabel, &sustainLabel, &releaseLabel,
                      &infiniteReleaseLabel});

    addAndMakeVisible(infiniteDecaySwitch);
    infiniteDecaySwitch.setTooltip(kInfiniteDecayTooltip);
    addAndMakeVisible(infiniteReleaseSwitch);
    infiniteReleaseSwitch.setTooltip("Enable or disable infinite release time.");
    addAndMakeVisible(resetSwitch);
    // Registered only with this switch, which is why buttonClicked can ignore its argument and
    // read resetSwitch directly.
    resetSwitch.addListener(this);

    addAndMakeVisible(attackSlider);
    addAndMakeVisible(decaySlider);
    limitToFinite(decaySlider, "Inf");
    addAndMakeVisible(sustainSlider);
    addAndMakeVisible(releaseSlider);
    limitToFinite(releaseSlider, {});

    addLines(*this, {&attackLine, &decayLine, &releaseLine});

    // With true the panel's own mouse handlers also receive the events of its nested children, not
    // just those on its bare background.
    addMouseListener(this, true);
}

void AdsrAmpEnvelopePanel::bindParameters(Handle attack, Handle decay, Handle sustain, Handle release, Handle reset)
{
    // Decay and release each feed three controls: the box, the infinite switch and the graph.
    // Reset feeds the switch and the graph. Pass the same handle to all of them, or they would
    // show different parameters.
    bindTextBoxModSlider(attackSlider, attack);
    bindTextBoxModSlider(decaySlider, decay);
    bindTextBoxModSlider(sustainSlider, sustain);
    bindTextBoxModSlider(releaseSlider, release);
    bindLabeledOnOffButton(resetSwitch, reset);
    bindLabeledOnOffButtonWithParamAdapter(infiniteDecaySwitch, infiniteSwitchValues<DecayParamAdapter>(), decay);
    bindLabeledOnOffButtonWithParamAdapter(infiniteReleaseSwitch, infiniteSwitchValues<ReleaseParamAdapter>(),
                                           release);
    bindEnvelopePanelGraph(graph, attack, decay, sustain, release, reset);
}

void AdsrAmpEnvelopePanel::buttonClicked(juce::Button*)
{
    graph.setMarkerVisible(resetSwitch.getToggleState());
    graph.repaint();
}

void AdsrAmpEnvelopePanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto row = stripOf(w, h);

    // Below 17 pixels the margins leave nothing and the columns collapse to 0. The rest is split
    // in sevenths, two each for attack, decay and release and one for sustain, which has no
    // switch. A width of 352 leaves 336, so the unit is 48 and the columns are 96, 96, 48 and 96.
    // Up to 6 pixels lost in the division stay free on the right.
    const int c = w >= 2 * kMargin + 1 ? w - 2 * kMargin : 0;
    const int unit = c / 7;
    const int two = 2 * unit;
    const int a = std::min(c, two);
    const int b = std::min(c - a, two);
    const int s = std::min(c - a - b, unit);
    const int r = std::min(c - a - b - s, two);
    const auto column = [&row](int x, int width) { return row.withX(x).withWidth(width); };

    vostrel::layoutEnvelopeSliderRow(column(kMargin, a), attackLabel, attackSlider, attackLine, resetLabel,
                                     resetSwitch);
    vostrel::layoutEnvelopeSliderRow(column(kMargin + a, b), decayLabel, decaySlider, decayLine, infiniteDecayLabel,
                                     infiniteDecaySwitch);
    vostrel::layoutLabelsAndShortComponents(column(kMargin + a + b, s), sustainLabel, sustainSlider);
    vostrel::layoutEnvelopeSliderRow(column(kMargin + a + b + s, r), releaseLabel, releaseSlider, releaseLine,
                                     infiniteReleaseLabel, infiniteReleaseSwitch);

    // The graph takes what the row leaves, so a panel of 48 pixels or less has a graph of height
    // 0.
    graph.setBounds(0, 0, w, row.getY());
}

// ---------------------------------------------------------------------------

AhdAmpEnvelopePanel::AhdAmpEnvelopePanel()
{
    addAndMakeVisible(graph);
    graph.setTooltip(kGraphTooltip);
    // A hold at the top of its range lasts as long as the note.
    graph.holdOffValue = 1.0f;
    graph.setModeText("Note");

    addLabels(*this, {&attackLabel, &resetLabel, &holdLabel, &noteLabel, &decayLabel, &infiniteDecayLabel});

    addAndMakeVisible(noteSwitch);
    noteSwitch.setTooltip("Auto setting means the hold phase lasts as long as the note on event lasts.");
    addAndMakeVisible(infiniteDecaySwitch);
    infiniteDecaySwitch.setTooltip(kInfiniteDecayTooltip);
    addAndMakeVisible(resetSwitch);

    for (auto* slider : {&attackSlider, &holdSlider, &decaySlider})
    {
        slider->style.boxSize = kWideBoxes;
        addAndMakeVisible(*slider);
    }
    // Only hold and decay have a switch that owns 127; the attack box is left without this limit.
    limitToFinite(holdSlider, "Not");
    limitToFinite(decaySlider, "Inf");

    addLines(*this, {&attackLine, &holdLine, &decayLine});

    addMouseListener(this, true);
}

void AhdAmpEnvelopePanel::bindParameters(Handle attack, Handle hold, Handle decay, Handle reset)
{
    bindTextBoxModSlider(attackSlider, attack);
    bindTextBoxModSlider(holdSlider, hold);
    // Hold reuses the decay's adapter type because its switch follows the same scheme: 127 is the
    // special step, here meaning as long as the note.
    bindLabeledOnOffButtonWithParamAdapter(noteSwitch, infiniteSwitchValues<DecayParamAdapter>(), hold);
    bindTextBoxModSlider(decaySlider, decay);
    bindLabeledOnOffButtonWithParamAdapter(infiniteDecaySwitch, infiniteSwitchValues<DecayParamAdapter>(), decay);
    bindLabeledOnOffButton(resetSwitch, reset);
    bindAmpEnvelopeGraph(graph, attack, hold, decay, reset);
}

void AhdAmpEnvelopePanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const auto row = stripOf(w, h);

    // Dividing by 6 before doubling makes each column an even number of pixels. A width of 320
    // gives 53 * 2 = 106 per column and leaves 2 pixels unused on the right; unlike the four-stage
    // row there are no side margins.
    const int third = (w / 6) * 2;
    const int a = std::min(w, third);
    const int b = std::min(w - a, third);
    const int d = std::min(w - a - b, third);
    const auto column = [&row](int x, int width) { return row.withX(x).withWidth(width); };

    vostrel::layoutEnvelopeSliderRow(column(0, a), attackLabel, attackSlider, attackLine, resetLabel, resetSwitch);
    vostrel::layoutEnvelopeSliderRow(column(a, b), holdLabel, holdSlider, holdLine, noteLabel, noteSwitch);
    vostrel::layoutEnvelopeSliderRow(column(a + b, d), decayLabel, decaySlider, decayLine, infiniteDecayLabel,
                                     infiniteDecaySwitch);

    graph.setBounds(0, 0, w, row.getY());
}
} // namespace linqora::quillon2

namespace linqora::quillon2::gui_widgets
{
namespace
{
constexpr int kSelectorWidth = 96;
constexpr int kSelectorHeight = 20;
constexpr int kSelectorStrip = 28;
// The envelope panels reach this far up into the selector's strip.
constexpr int kOverlap = 10;
// Must match the position of the ADSR entry in the button group's table.
constexpr int kAdsrMode = 1;
} // namespace

AmpEnvelopePanel::AmpModeButtonGroup::AmpModeButtonGroup() : RadioButtonSelector(juce::String())
{
    buttonBounds = {0, 0, 32, 20};
    struct Mode
    {
        const char* glyph;
        const char* tooltip;
    };
    // The order is part of the contract: a button's position is the mode number, so AHD has to
    // stay at 0 and ADSR at 1.
    static const Mode modes[] = {
        {"?", "Click to select AHD envelope."},
        {"<", "Click to select ADSR envelope."},
    };
    for (const auto& mode : modes)
    {
        addFontButton(mode.glyph, widgets::getVostrelIconFont);
        // Relies on addFontButton having just appended its button at the end of the list. The
        // glyph height exists only on FontButton, hence the cast; a button of another type keeps
        // its size but still gets its tooltip.
        auto& button = *buttons.back();
        if (auto* glyphButton = dynamic_cast<widgets::FontButton*>(&button))
            glyphButton->glyphHeight = 20;
        button.setTooltip(mode.tooltip);
    }
}

// The lambda uses both panels through this. modeSwitch is declared after them, so it is destroyed
// first and cannot outlive what it calls.
AmpEnvelopePanel::AmpEnvelopePanel() : modeSwitch([this](int mode) { showMode(mode); })
{
    // Added without being made visible, so both stay hidden until showMode runs.
    addChildComponent(adsrPanel);
    addChildComponent(ahdPanel);
    // Added last to lie in front of the envelope panels, whose top edge runs under the button row;
    // otherwise they would cover its lower part.
    addAndMakeVisible(modeSelector);
}

void AmpEnvelopePanel::bindParameters(Handle attack, Handle hold, Handle decay, Handle sustain, Handle release,
                                      Handle reset, Handle mode)
{
    // The mode drives two things: the pressed button and, through the wrapper, the visible panel.
    // Both panels are bound whatever the mode is, so a mode change needs no new binding and the
    // hidden panel keeps its controls attached.
    bindAmpModeButtonGroup(modeSelector, mode);
    bindFunctionWrapper(modeSwitch, mode);
    adsrPanel.bindParameters(attack, decay, sustain, release, reset);
    ahdPanel.bindParameters(attack, hold, decay, reset);
}

void AmpEnvelopePanel::showMode(int mode)
{
    // The two conditions are exact opposites, so after any call one panel is visible and the other
    // is not: mode 1 shows ADSR, while 0 or an unexpected 5 shows AHD.
    adsrPanel.setVisible(mode == kAdsrMode);
    ahdPanel.setVisible(mode != kAdsrMode);
}

void AmpEnvelopePanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // In a panel 320 by 200 the selector sits at x 112, y 4 and ends at y 24, while the envelope
    // starts at 28 - 10 = 18 and is 182 high, so they share 6 rows of pixels. Under a height of 28
    // the strip shrinks to the panel's height and the envelope keeps the 10 overlapping pixels.
    const int top = std::min(h, kSelectorStrip);
    modeSelector.setBounds((w - kSelectorWidth) / 2, (top - kSelectorHeight) / 2, kSelectorWidth, kSelectorHeight);
    const juce::Rectangle<int> envelope(0, top - kOverlap, w, std::max(h - top + kOverlap, 0));
    // Both panels get the same bounds, including the hidden one, so showMode needs no layout of
    // its own.
    adsrPanel.setBounds(envelope);
    ahdPanel.setBounds(envelope);
}
} // namespace linqora::quillon2::gui_widgets
