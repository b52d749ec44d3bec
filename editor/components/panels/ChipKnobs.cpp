/*
 * Draws the chip voice's waveform and speed knobs, turns their positions into text, and builds the
 * rows of the voice's controls. Both knobs turn their value into a table index through toIndex and
 * read fixed tables, so a position's text and picture come from the same entry. makeChipVoiceRows
 * hands out factories that create the knobs, and placeChipSelectorKnobs adjusts the bounds the two
 * selectors already have.
 */
#include "editor/components/panels/ChipKnobs.h"

#include "editor/widgets/IconFonts.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace linqora::editor_components
{
namespace
{
// The number of rows in makeChipWaveformTable; positions from here on are pulse widths. The two
// have to change together, since the table is indexed without a check of its own.
constexpr int kNamedWaveforms = 29;
constexpr int kNoteLengths = 24;
// The 24 note lengths plus the 33 plain rates: the position where the second list of rates starts.
constexpr int kFirstSlowRate = 57;
constexpr juce::uint32 kDarkDisc = 0xFF1F1F1F;

// A knob position as a table index: negative and not-a-number values go past
// every table (the top entry), without casting a negative double.
std::uint64_t toIndex(double value, std::uint64_t top)
{
    // Written as a negated comparison because each comparison with not-a-number is false, so that
    // value is caught here as well.
    if (! (value >= 0.0))
        return top;
    return static_cast<std::uint64_t>(std::min(value, static_cast<double>(top)));
}

const std::vector<ChipWaveformEntry>& waveformTable()
{
    // Built on first use and kept for the whole run, so painting does not build the table again.
    static const auto table = makeChipWaveformTable();
    return table;
}

// Dots of a fixed pseudo-random pattern on a dark strip; the generator
// restarts for every strip, so every paint draws the same dots.
void drawNoiseStrip(juce::Graphics& g, float x, float y, float w, float h)
{
    {
        juce::Graphics::ScopedSaveState saved(g);
        g.setColour(juce::Colour(kDarkDisc));
        g.fillRect(x - 1.0f, y - 1.0f, std::max(w + 2.0f, 0.0f), std::max(h + 2.0f, 0.0f));
    }
    constexpr std::uint64_t mask = (std::uint64_t{1} << 48) - 1;
    // The fixed seed makes the pattern repeat. The state is kept to 48 bits and its top bit
    // decides whether a dot is drawn: the first step gives 2319771160375, below 2 to the 47th, so
    // the first dot appears.
    std::uint64_t s = 92;
    // Columns lie 1.5 pixels apart and rows 3, counted until they pass the strip's edge. A strip
    // of 3.3 by 16 has columns at 0.5 and 2.0 and rows at 0 to 15, which is 12 places for a dot.
    for (int column = 0; x + 0.5f + 1.5f * static_cast<float>(column) < x + w; ++column)
    {
        const float cx = x + 0.5f + 1.5f * static_cast<float>(column);
        for (int row = 0; y + 3.0f * static_cast<float>(row) < y + h; ++row)
        {
            const float cy = y + 3.0f * static_cast<float>(row);
            s = (s * 0x5DEECE66DULL + 11) & mask;
            if (((s >> 47) & 1) == 0)
                g.drawLine(cx, cy, cx, cy + 1.5f, 1.5f);
        }
    }
}

std::unique_ptr<juce::Slider> offsetKnob(const char* name)
{
    auto knob = std::make_unique<widgets::DuodirectionalKnob>(name);
    knob->setRange(-24.0, 24.0, 1.0);
    return knob;
}

constexpr const char* kOffsetTip =
    "Sets the offset for the %s note in a chord, where 0 means off and lets the arp restart.";

} // namespace

// Each row holds a name, a character of the icon font and a set of marks that paint adds to it.
// Mark 0 puts an arrow over the glyph, 1 mirrors it left to right and 7 turns it by half a turn.
// Marks 2 to 5 each choose a noise strip by place and width, and 6 adds another at the right. The
// row's position is the knob's value, so reordering rows changes what a stored value means.
std::vector<ChipWaveformEntry> makeChipWaveformTable()
{
    return {
        {"Sine", "X", {}},
        {"Asym. Sine", "S", {}},
        {"Triangle", "y", {}},
        {"Saw", "W", {}},
        {"Sinesaw", "Y", {}},
        {"Square", "3", {}},
        {"Noise", "B", {}},
        {"Animated 1", "!", {0}},
        {"Animated 2", "\"", {0}},
        {"Animated 3", "#", {0}},
        {"Animated 4", "$", {0}},
        {"Animated 5", "%", {0}},
        {"Auto PWM 50%", "&", {0, 1}},
        {"Auto PWM 10%", "&", {0}},
        {"Snap+Triangle", "y", {2}},
        {"Noise+Triangle", "y", {3}},
        {"Triangle+Noise", "y", {4}},
        {"Triangle+2*Noise", "y", {5}},
        {"Snap+Saw", "W", {2}},
        {"Noise+Saw", "W", {3}},
        {"Saw+Noise", "W", {4}},
        {"Saw+2*Noise", "W", {5}},
        {"Snap+Square", "3", {2}},
        {"Noise+Square", "3", {3}},
        {"Square+Noise", "3", {4}},
        {"Square+2*Noise", "3", {5}},
        {"Table 1", "3", {2, 6}},
        {"Table 2", "'", {2, 6}},
        {"Table 3", "'", {2, 7}},
    };
}

int getChipPulseWidth(int value)
{
    // Position 29 is 1 percent and 127 is 99; the clamp holds positions outside that span to the
    // nearest end.
    const int p = value - (kNamedWaveforms - 1);
    return std::clamp(p, 1, 99);
}

juce::String getChipWaveformText(double value)
{
    const auto n = toIndex(value, kChipTopWaveform);
    // The last named position is 28, \"Table 3\"; position 78 reads \"Pulse 50%\".
    if (n < static_cast<std::uint64_t>(kNamedWaveforms))
        return waveformTable()[n].name;
    return "Pulse " + juce::String(getChipPulseWidth(static_cast<int>(n))) + "%";
}

const std::array<const char*, 24>& makeChipSpeedNames()
{
    // The position in this list is the speed value itself, so an entry can't be moved without
    // changing what the values mean.
    static const std::array<const char*, 24> names{"128T", "128", "64T", "128.", "64", "32T", "64.", "32",
                                                   "16T",  "32.", "16",  "8T",   "16.", "8",   "4T",  "8.",
                                                   "4",    "2T",  "4.",  "2",    "1T",  "2.",  "1",   "1."};
    return names;
}

const std::array<const char*, 33>& makeChipSpeedValueTexts()
{
    static const std::array<const char*, 33> texts{"1",   "1.56", "1.88", "2",   "3.13", "3.75", "4",   "5",   "6.25",
                                                   "7.5", "10",   "12.5", "15",  "20",   "25",   "30",  "40",  "50",
                                                   "60",  "75",   "100",  "120", "150",  "180",  "200", "240", "250",
                                                   "300", "350",  "360",  "400", "420",  "480"};
    return texts;
}

juce::String getChipSpeedText(double value)
{
    // These nine cover positions 57 to 65, so kChipTopSpeed must not go past 65. They run
    // downwards, unlike the plain rates: 56 reads \"480 Hz\" and 57 \"240 Hz (S)\".
    static const std::array<const char*, 9> slowRates{"240", "200", "150", "120", "100", "60", "50", "30", "25"};
    const auto n = static_cast<int>(toIndex(value, kChipTopSpeed));
    if (n < kNoteLengths)
        return juce::String("1 / ") + makeChipSpeedNames()[static_cast<size_t>(n)];
    if (n < kFirstSlowRate)
        return juce::String(makeChipSpeedValueTexts()[static_cast<size_t>(n - kNoteLengths)]) + " Hz";
    return juce::String(slowRates[static_cast<size_t>(n - kFirstSlowRate)]) + " Hz (S)";
}

ChipWaveformSelectorKnob::ChipWaveformSelectorKnob(const juce::String& name)
    : widgets::ListKnob(name, kChipTopWaveform, [](double value) { return getChipWaveformText(value); })
{
}

void ChipWaveformSelectorKnob::paint(juce::Graphics& g)
{
    // The base paints first, because the disc and the picture go on top of it.
    widgets::ListKnob::paint(g);
    const int w = getWidth();
    const int h = getHeight();
    {
        // The saved state confines the dark colour to the disc; the pulse, glyph and arrow below
        // are drawn in the colour the context had before.
        juce::Graphics::ScopedSaveState saved(g);
        g.setColour(juce::Colour(kDarkDisc));
        g.fillEllipse(static_cast<float>((w - 34) / 2), static_cast<float>((h - 34) / 2 - 7), 34.0f, 34.0f);
    }
    const auto n = toIndex(getValue(), kChipTopWaveform);
    if (n >= static_cast<std::uint64_t>(kNamedWaveforms))
    {
        const auto left = static_cast<float>((w - 24) / 2);
        const float right = left + 24.0f;
        const auto top = static_cast<float>((h - 14) / 2 - 7);
        const float middle = top + 7.0f;
        const float bottom = top + 14.0f;
        // The falling edge moves within the 24 pixels less 2.5 at each end, so the line's own
        // thickness does not close the pulse. At 50 percent it is 19 * 0.5 + 2.5 = 12 from the
        // left, the exact middle.
        const float edge = static_cast<float>(getChipPulseWidth(static_cast<int>(n))) * (right - left - 5.0f) / 100.0f
                           + (left + 2.5f);
        juce::Path pulse;
        pulse.startNewSubPath(left, middle);
        pulse.lineTo(left, top);
        pulse.lineTo(edge, top);
        pulse.lineTo(edge, bottom);
        pulse.lineTo(right, bottom);
        pulse.lineTo(right, middle);
        g.strokePath(pulse, juce::PathStrokeType(2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        return;
    }
    const auto& entry = waveformTable()[n];
    const auto x0 = static_cast<float>((w - 34) / 2);
    const auto y0 = static_cast<float>((h - 34) / 2 - 8);
    const auto has = [&entry](int mark) { return entry.marks.count(mark) != 0; };
    {
        // The flip applies to the glyph alone: the state is restored before the arrow and the
        // strips, which would otherwise be mirrored too.
        juce::Graphics::ScopedSaveState saved(g);
        const float cx = x0 + 17.0f;
        if (has(1))
            g.addTransform(juce::AffineTransform(-1.0f, 0.0f, 2.0f * cx, 0.0f, 1.0f, 0.0f));
        else if (has(7))
            g.addTransform(juce::AffineTransform(-1.0f, 0.0f, 2.0f * cx, 0.0f, -1.0f, 2.0f * (y0 + 18.2f)));
        g.setFont(widgets::getVostrelIconFont(27.0f));
        g.drawText(entry.glyph, juce::Rectangle<float>(x0, y0, 34.0f, 34.0f), juce::Justification::centred, true);
    }
    if (has(0))
    {
        juce::Path arrow;
        arrow.addArrow(juce::Line<float>(x0 + 11.0f, y0 + 6.0f, x0 + 25.0f, y0 + 6.0f), 2.0f, 5.0f, 7.0f);
        g.fillPath(arrow);
    }
    else
    {
        struct Strip
        {
            int mark;
            float dx, width;
        };
        // Only the first mark that matches is drawn, as an entry has at most one of 2 to 5.
        for (const auto& s : {Strip{2, 4.0f, 3.3f}, Strip{3, 4.0f, 7.5f}, Strip{4, 12.0f, 6.0f}, Strip{5, 12.0f, 9.0f}})
            if (has(s.mark))
            {
                drawNoiseStrip(g, x0 + s.dx, y0 + 10.0f, s.width, 16.0f);
                break;
            }
    }
    // Tested apart from the loop because it comes together with another strip: \"Table 1\" has
    // marks 2 and 6.
    if (has(6))
        drawNoiseStrip(g, x0 + 24.0f, y0 + 10.0f, 6.0f, 16.0f);
}

ChipSpeedSelectorKnob::ChipSpeedSelectorKnob(const juce::String& name) : widgets::UnidirectionalKnob(name)
{
    textFont = juce::Font("Grotesk Text 55", 10.0f, juce::Font::plain).withPointHeight(widgets::fontPointHeightOf(*this));
    setRange(0.0, kChipTopSpeed, 1.0);
    // The value label stays hidden because paint writes the text itself, in the label's bounds.
    showValueLabel = false;
    valueLabel->setVisible(false);
}

// Puts nothing in place of the inherited reaction; paint reads the enabled state itself.
void ChipSpeedSelectorKnob::enablementChanged() {}

void ChipSpeedSelectorKnob::paint(juce::Graphics& g)
{
    widgets::BaseKnob::paint(g);
    // A disabled knob shows its dial without a speed text.
    if (! isEnabled())
        return;
    juce::Graphics::ScopedSaveState saved(g);
    // With another look and feel the text keeps the colour the context already has.
    if (auto* vostrel = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel()))
        g.setColour(vostrel->colourScheme.getUIColour(juce::LookAndFeel_V4::ColourScheme::UIColour::defaultText));
    const double value = getValue();
    const auto text = getChipSpeedText(value);
    // Rounded up so that the box is not narrower than the text, which would then be cut with an
    // ellipsis.
    const int textWidth = static_cast<int>(std::ceil(textFont.getStringWidthFloat(text)));
    const auto label = getValueLabelBounds();
    juce::Rectangle<int> box(label.getX() + (label.getWidth() - textWidth) / 2, label.getY() + 2, textWidth,
                             label.getHeight());
    if (toIndex(value, kChipTopSpeed) < static_cast<std::uint64_t>(kNoteLengths))
    {
        // Note lengths are followed by a note sign, so the text moves 5 pixels left to make room
        // and the sign starts 2 pixels after its end.
        box.translate(-5, 0);
        g.setFont(widgets::getVostrelIconFont(12.0f));
        // The icon font's glyphs are a full em wide, more than the 10 pixels
        // here: an ellipsis would stand in for the whole note.
        g.drawText("N", juce::Rectangle<int>(box.getX() + textWidth + 2, label.getY(), 10, label.getHeight() + 4),
                   juce::Justification::centred, false);
    }
    g.setFont(textFont);
    g.drawText(text, box, juce::Justification::centred, true);
}

// The identifiers come in the order tune, waveform, speed, decay, then offsets 2 to 4. The rows
// take the pointers as given, so the caller has to keep that order.
std::vector<ColumnRow> makeChipVoiceRows(const std::array<const juce::Identifier*, 7>& ids)
{
    constexpr auto V = BindingStyle::valueChange;
    constexpr auto K7 = ControlKind::knob;
    constexpr auto B = ControlKind::bipolarKnob;
    // Static because the rows are given raw pointers into these strings, which have to outlive the
    // call.
    static const juce::String offsetTips[] = {juce::String::formatted(kOffsetTip, "second"),
                                              juce::String::formatted(kOffsetTip, "third"),
                                              juce::String::formatted(kOffsetTip, "fourth")};
    return {{"Tune", ControlKind::tune, ids[0], "Sets the pitch of the oscillator."},
            {"Waveform", K7, ids[1], "Sets the oscillator waveform.", V, 0, 0,
             []() -> std::unique_ptr<juce::Slider> { return std::make_unique<ChipWaveformSelectorKnob>("Waveform"); }},
            {"Speed", K7, ids[2], "Sets the arpeggiator speed.", V, 0, 0,
             []() -> std::unique_ptr<juce::Slider> { return std::make_unique<ChipSpeedSelectorKnob>("Speed"); }},
            {"Decay", K7, ids[3], "Sets the length of the decay phase.", V, 0, 0,
             []() -> std::unique_ptr<juce::Slider> {
                 return std::make_unique<widgets::ListKnob>("Decay", 127, widgets::BaseKnob::valueOrInfText);
             }},
            {"Offset 2", B, ids[4], offsetTips[0].toRawUTF8(), V, 0, 0, [] { return offsetKnob("Offset 2"); }},
            {"Offset 3", B, ids[5], offsetTips[1].toRawUTF8(), V, 0, 0, [] { return offsetKnob("Offset 3"); }},
            {"Offset 4", B, ids[6], offsetTips[2].toRawUTF8(), V, 0, 0, [] { return offsetKnob("Offset 4"); }}};
}

// Makes the waveform knob 8 pixels wider and the speed knob 8 narrower about their centres: two of
// 60 become 68 and 52. It starts from the present bounds, so it must run once after each layout; a
// second call would widen and narrow them again.
void placeChipSelectorKnobs(juce::Component& waveform, juce::Component& speed)
{
    const auto widen = [](juce::Component& c, int by) {
        const auto b = c.getBounds();
        c.setBounds(b.getX() - by, b.getY(), std::max(b.getWidth() + 2 * by, 0), b.getHeight());
    };
    widen(waveform, 4);
    widen(speed, -4);
}
} // namespace linqora::editor_components
