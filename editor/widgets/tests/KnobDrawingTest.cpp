/*
 * Renders 48 x 48 knobs into images and looks for the expected colours where ring, track, pointer,
 * dot and modulation arcs should be. polar turns a radius and an angle into an image point,
 * drawnNear looks for a colour around it, and strokeCentre measures a stroke's position more
 * finely than a pixel. The fixture makes its look-and-feel the desktop default for the length of a
 * test, and the knobs and the expected colours share one hue. Knob state is set first and a
 * snapshot taken after, so a changed field needs a new snapshot to show.
 */
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace linqora::widgets
{
namespace
{
using testing::snapshotOf;

constexpr float kPi = juce::MathConstants<float>::pi;
constexpr float kDegree = kPi / 180.0f;
const juce::Colour kBackground(0xff1e1e1e);
// Ring colour at full highlight or under a press; kGrey is the track's colour in the same states.
const juce::Colour kWhite(0xfff0f0f0);
const juce::Colour kGrey(0xff666666);
const juce::Colour kDisabled(0xff646464);

class KnobDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    // Runs before the fixture's members are destroyed, so the default is cleared while lookAndFeel
    // still exists.
    void TearDown() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    const HueColours& hue() const { return lookAndFeel.getHueColours(kHue); }

    // Used for the knobs and for the expected colours from hue(), so the two cannot drift apart.
    static constexpr int kHue = 4;
    LookAndFeelVostrel lookAndFeel;
};

int distance(juce::Colour a, juce::Colour b)
{
    return testing::colourDistance(a, b);
}

// A pixel of the 3 x 3 around the point is within tolerance of the colour.
bool drawnNear(const juce::Image& image, juce::Point<float> p, juce::Colour colour, int tolerance = 12)
{
    const int x0 = static_cast<int>(std::floor(p.x));
    const int y0 = static_cast<int>(std::floor(p.y));
    // Pixels outside the image are skipped. A point well outside therefore gives false, which
    // would also satisfy an EXPECT_FALSE, so sampled points have to lie inside the knob.
    for (int y = y0 - 1; y <= y0 + 1; ++y)
        for (int x = x0 - 1; x <= x0 + 1; ++x)
            if (image.getBounds().contains(x, y) && distance(image.getPixelAt(x, y), colour) <= tolerance)
                return true;
    return false;
}

// The point at that radius and angle (0 up, clockwise) around the centre.
juce::Point<float> polar(float cx, float cy, float radius, float angle)
{
    // Image y grows downwards, so the cosine is subtracted. Around (24, 21) with radius 15, angle
    // 0 gives (24, 6) and 90 degrees gives (39, 21).
    return {cx + radius * std::sin(angle), cy - radius * std::cos(angle)};
}

// Where a stroke crossing the row lies, to a tenth of a pixel: the centre of
// the pixels between x0 and x1 weighted by how far each went from the
// background towards the colour.
float strokeCentre(const juce::Image& image, int y, int x0, int x1, juce::Colour colour, juce::Colour background)
{
    const auto channel = [](juce::Colour c, int which) {
        return which == 0 ? c.getRed() : (which == 1 ? c.getGreen() : c.getBlue());
    };
    // The channel in which the two colours differ most gives the finest reading of coverage. The
    // colours must differ in at least one channel, or the span below is zero.
    int strongest = 0;
    for (int which = 1; which < 3; ++which)
        if (std::abs(channel(colour, which) - channel(background, which))
            > std::abs(channel(colour, strongest) - channel(background, strongest)))
            strongest = which;
    // Keeps its sign, so a stroke darker than the background works too: difference and span are
    // then both negative and their ratio is positive.
    const float span = static_cast<float>(channel(colour, strongest) - channel(background, strongest));
    float sum = 0.0f, weighted = 0.0f;
    for (int x = x0; x < x1; ++x)
    {
        const float t = std::clamp(
            static_cast<float>(channel(image.getPixelAt(x, y), strongest) - channel(background, strongest)) / span, 0.0f,
            1.0f);
        sum += t;
        // The half moves from a pixel's left edge to its middle. Pixels 38 and 39 fully covered
        // give (38.5 + 39.5) / 2 = 39, the edge between them.
        weighted += t * (static_cast<float>(x) + 0.5f);
    }
    // With no trace of the stroke the answer is -1, left of the image, so a comparison with a real
    // radius fails instead of dividing by zero.
    return sum > 0.0f ? weighted / sum : -1.0f;
}

struct Geometry
{
    // In pixels of the knob's image: the centre, then the radius of the ring and that of the
    // track.
    float cx, cy, ri, rt;
};

TEST_F(KnobDrawingTest, CompactAndFullMetricsPlaceRingAndTrack)
{
    struct Case
    {
        bool compact;
        Geometry g;
    };
    // 48 x 48: s = 40, r = 20, centre (24, 21).
    const Case cases[] = {{true, {24.0f, 21.0f, 15.0f, 19.0f}}, {false, {24.0f, 21.0f, 11.5f, 18.35f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.compact);
        // The pointer up-left, out of the sampled places.
        UnidirectionalKnob knob("k");
        knob.setHue(kHue);
        knob.compact = c.compact;
        knob.setSize(48, 48);
        // 20 of 127 puts the pointer at 20 / 127 * 288 - 144, about -99 degrees, well away from
        // the angles sampled below.
        knob.setValueFromModel(20, juce::dontSendNotification);
        // The highlight blends ring and track towards white and grey, so it is cleared to leave
        // the plain hue colours.
        knob.changeHighlight = 0.0f;
        const auto image = snapshotOf(knob);
        // The ring at ri to the right and below; nothing of it 2.5 px further out.
        for (const float angle : {90.0f * kDegree, 180.0f * kDegree})
        {
            EXPECT_TRUE(drawnNear(image, polar(c.g.cx, c.g.cy, c.g.ri, angle), hue().bright));
            EXPECT_FALSE(drawnNear(image, polar(c.g.cx, c.g.cy, c.g.ri + 2.6f, angle), hue().bright, 40));
        }
        // The track at rt, right and left, in the hue's dim; not below the centre.
        for (const float angle : {90.0f * kDegree, -60.0f * kDegree, 10.0f * kDegree})
            EXPECT_TRUE(drawnNear(image, polar(c.g.cx, c.g.cy, c.g.rt, angle), hue().dim)) << angle;
        // The track runs from -144 to 144 degrees, so straight down falls into its gap.
        EXPECT_FALSE(drawnNear(image, polar(c.g.cx, c.g.cy, c.g.rt, 180.0f * kDegree), hue().dim, 4));
        EXPECT_TRUE(drawnNear(image, {2.0f, 46.0f}, kBackground, 0));
        // Both strokes cross the row through the centre exactly at their radii.
        const int row = static_cast<int>(c.g.cy);
        // On the centre's row the strokes run nearly upright, so their middle in x is the centre
        // plus the radius. For the compact ring the window is pixels 36 to 40 around 39; the track
        // has its own window further out.
        const int ringFrom = static_cast<int>(c.g.cx + c.g.ri - 2.5f);
        const int trackFrom = static_cast<int>(c.g.cx + c.g.rt - 2.5f);
        EXPECT_NEAR(strokeCentre(image, row, ringFrom, ringFrom + 5, hue().bright, kBackground), c.g.cx + c.g.ri, 0.2);
        EXPECT_NEAR(strokeCentre(image, row, trackFrom, trackFrom + 5, hue().dim, kBackground), c.g.cx + c.g.rt,
                    0.2);
    }
}

TEST_F(KnobDrawingTest, PointerAndDotAnglesOfBothDials)
{
    // These knobs leave compact untouched and are measured with the radii of the compact case
    // above.
    const Geometry g{24.0f, 21.0f, 15.0f, 19.0f};
    struct Case
    {
        bool bipolar;
        double value;
        float pointerDegrees;
        float dotDegrees;
    };
    // The bipolar dot sweeps 287 degrees, one less than the unipolar one. Zero is 64 steps of 127
    // from the left, so 64 / 127 * 287 - 144 gives about 0.63 degrees, while the pointer stands at
    // exactly 0.
    const float bipolarZero = (64.0f / 127.0f * (1.6f * kPi - kDegree) - 0.8f * kPi) / kDegree;
    const Case cases[] = {
        {false, 0, -144, -144}, {false, 127, 144, 144}, {false, 63.5, 0, 0},
        {true, -64, -144, -144}, {true, 63, 143, 143},  {true, 0, 0, bipolarZero},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.value) + (c.bipolar ? " bipolar" : " unipolar"));
        std::unique_ptr<BaseKnob> knob;
        if (c.bipolar)
            knob = std::make_unique<DuodirectionalKnob>("k");
        else
            knob = std::make_unique<UnidirectionalKnob>("k");
        knob->setHue(kHue);
        knob->setSize(48, 48);
        knob->setValue(c.value, juce::dontSendNotification);
        const auto image = snapshotOf(*knob);
        const float pointer = c.pointerDegrees * kDegree;
        // 8 px from the centre is on the pointer and well inside the ring at 15 px, so ring pixels
        // cannot be taken for it.
        EXPECT_TRUE(drawnNear(image, polar(g.cx, g.cy, 8.0f, pointer), hue().bright));
        // 25 degrees beside it at that radius: 3.5 px away, clear of the 2-px line.
        for (const float side : {-25.0f, 25.0f})
            EXPECT_FALSE(drawnNear(image, polar(g.cx, g.cy, 8.0f, pointer + side * kDegree), hue().bright, 60));
        const float dot = c.dotDegrees * kDegree;
        EXPECT_TRUE(drawnNear(image, polar(g.cx, g.cy, g.rt, dot), hue().bright));
        // The halo cuts the track 3 px either side of the dot.
        for (const float side : {-9.5f, 9.5f})
        {
            const float beside = dot + side * kDegree;
            // Next to the track's ends one of the two places falls outside the sweep and is left
            // out. A dot at 144 degrees is checked at 134.5 but not at 153.5.
            if (std::abs(beside) < 143.0f * kDegree)
            {
                EXPECT_TRUE(drawnNear(image, polar(g.cx, g.cy, g.rt, beside), kBackground, 6)) << side;
            }
        }
    }
}

TEST_F(KnobDrawingTest, BipolarPointerKeepsToItsSideOfZeroInADrawnRange)
{
    const Geometry g{24.0f, 21.0f, 15.0f, 19.0f};
    struct Case
    {
        double value;
        double drawnStart;
        double drawnEnd;
        float pointerDegrees;
    };
    // In -64..20 the value 0 lies at 74 degrees and in -64..127 the value 10
    // at -33 degrees; the pointer stays up, the dot goes there.
    const Case cases[] = {
        {0, -64, 20, 0},
        {10, -64, 127, 0},
        {-64, -64, 20, -144},
        // Negative and left of the top: pointer and dot together.
        {-30, -100, 100, (0.35f * (288.0f - 1.0f)) - 144.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        DuodirectionalKnob knob("k");
        knob.setHue(kHue);
        knob.setSize(48, 48);
        // The drawn range changes where the value is shown and not the value itself. It may be
        // wider than the values used, as in the last case, which draws -30 within -100 to 100.
        knob.drawnRangeStart = c.drawnStart;
        knob.drawnRangeEnd = c.drawnEnd;
        knob.setValue(c.value, juce::dontSendNotification);
        const float p = static_cast<float>((c.value - c.drawnStart) / (c.drawnEnd - c.drawnStart));
        // The same 287 degree sweep with the drawn range in place of the knob's own: 10 in -64 to
        // 127 is 74 / 191 of the way, about -33 degrees.
        const float dot = p * (1.6f * kPi - kDegree) - 0.8f * kPi;
        const auto image = snapshotOf(knob);
        const float pointer = c.pointerDegrees * kDegree;
        EXPECT_TRUE(drawnNear(image, polar(g.cx, g.cy, 8.0f, pointer), hue().bright));
        EXPECT_TRUE(drawnNear(image, polar(g.cx, g.cy, g.rt, dot), hue().bright));
        // The first two cases hold the pointer at the top while the dot moves on, so each must be
        // missing at the other's angle. In the last two both share one angle and there is nothing
        // to tell apart.
        if (std::abs(dot - pointer) > 30.0f * kDegree)
        {
            EXPECT_FALSE(drawnNear(image, polar(g.cx, g.cy, 8.0f, dot), hue().bright, 60));
            EXPECT_FALSE(drawnNear(image, polar(g.cx, g.cy, g.rt, pointer), hue().bright, 60));
        }
    }
}

TEST_F(KnobDrawingTest, HighlightPressAndDisabledColours)
{
    const Geometry g{24.0f, 21.0f, 15.0f, 19.0f};
    UnidirectionalKnob knob("k");
    knob.setHue(kHue);
    knob.setSize(48, 48);
    knob.setValue(20, juce::dontSendNotification);
    // Straight right of the centre, at (39, 21) for the ring and (43, 21) for the track, clear of
    // the pointer and dot that value 20 puts on the left.
    const auto ring = polar(g.cx, g.cy, g.ri, 90.0f * kDegree);
    const auto track = polar(g.cx, g.cy, g.rt, 90.0f * kDegree);
    struct Case
    {
        float highlight;
        juce::Colour ring;
        juce::Colour track;
    };
    const Case cases[] = {
        {0.0f, hue().bright, hue().dim},
        {1.0f, kWhite, kGrey},
        {0.5f, hue().bright.interpolatedWith(kWhite, 0.5f), hue().dim.interpolatedWith(kGrey, 0.5f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.highlight);
        knob.changeHighlight = c.highlight;
        const auto image = snapshotOf(knob);
        EXPECT_TRUE(drawnNear(image, ring, c.ring, 3));
        EXPECT_TRUE(drawnNear(image, track, c.track, 3));
    }

    // Pressed: white dial on a grey track, through the operations' flag.
    knob.changeHighlight = 0.0f;
    {
        juce::Image image(juce::Image::ARGB, 48, 48, true);
        juce::Graphics gr(image);
        gr.fillAll(kBackground);
        // Track before dial: the dial draws its dot at the track's radius, and the dot has to end
        // up on top.
        lookAndFeel.drawKnobTrack(gr, knob, false, true);
        lookAndFeel.drawUnipolarKnob(gr, knob, false, true);
        EXPECT_TRUE(drawnNear(image, ring, kWhite, 3));
        EXPECT_TRUE(drawnNear(image, track, kGrey, 3));
    }

    // Disabled: paint stops after the grey track and the read-out hides.
    knob.setEnabled(false);
    {
        const auto image = snapshotOf(knob);
        EXPECT_TRUE(drawnNear(image, track, kDisabled, 3));
        EXPECT_FALSE(drawnNear(image, ring, hue().bright, 60));
        EXPECT_FALSE(drawnNear(image, ring, kDisabled, 20));
    }
    // Drawn directly, a disabled unipolar dial is grey throughout; a bipolar
    // one keeps a white pointer and dot on its grey ring.
    DuodirectionalKnob bipolar("b");
    bipolar.setHue(kHue);
    bipolar.setSize(48, 48);
    bipolar.setValue(-30, juce::dontSendNotification);
    bipolar.setEnabled(false);
    struct Dial
    {
        BaseKnob& knob;
        bool bipolar;
        juce::Colour pointer;
    };
    // The unipolar knob still holds 20 and the bipolar one -30. A negative value left of the top
    // keeps pointer and dot at one angle, so a single angle serves both checks.
    const Dial dials[] = {{knob, false, kDisabled}, {bipolar, true, kWhite}};
    for (const auto& d : dials)
    {
        juce::Image image(juce::Image::ARGB, 48, 48, true);
        juce::Graphics gr(image);
        gr.fillAll(kBackground);
        if (d.bipolar)
            lookAndFeel.drawBipolarKnob(gr, d.knob, false, false);
        else
            lookAndFeel.drawUnipolarKnob(gr, d.knob, false, false);
        const float p = static_cast<float>((d.knob.getValue() - d.knob.getMinimum())
                                           / (d.knob.getMaximum() - d.knob.getMinimum()));
        // For -30 this is 34 / 127 * 287 - 144, about -67 degrees; for 20 on the unipolar dial
        // about -99. Both are clear of the ring sample at 90 degrees.
        const float angle = p * (d.bipolar ? 1.6f * kPi - kDegree : 1.6f * kPi) - 0.8f * kPi;
        EXPECT_TRUE(drawnNear(image, ring, kDisabled, 3)) << d.bipolar;
        EXPECT_TRUE(drawnNear(image, polar(g.cx, g.cy, 8.0f, angle), d.pointer, 3)) << d.bipolar;
        EXPECT_TRUE(drawnNear(image, polar(g.cx, g.cy, g.rt, angle), d.pointer, 3)) << d.bipolar;
    }
}

TEST_F(KnobDrawingTest, ModulationRangeAndDepthArcs)
{
    const Geometry g{24.0f, 21.0f, 15.0f, 19.0f};
    UnidirectionalKnob knob("k");
    knob.setHue(kHue);
    knob.setSize(48, 48);
    // The middle of the range puts pointer and dot straight up and leaves both halves of the track
    // free for the arcs.
    knob.setValue(63.5, juce::dontSendNotification);
    const auto plain = snapshotOf(knob);

    // Equal ends make an empty range, so the track must look the same as without modulation, even
    // though the values are not zero.
    knob.setModulationValues(0.1f, 0.1f);
    EXPECT_TRUE(snapshotOf(knob).getPixelAt(5, 5) == plain.getPixelAt(5, 5));
    for (const float degrees : {-100.0f, -30.0f, 30.0f, 100.0f})
    {
        const auto at = polar(g.cx, g.cy, g.rt, degrees * kDegree).toInt();
        EXPECT_EQ(snapshotOf(knob).getPixelAt(at.x, at.y), plain.getPixelAt(at.x, at.y)) << degrees;
    }

    // At p = 0.5: from -0.32 pi (-57.6 degrees) to +0.48 pi (86.4 degrees).
    knob.setModulationValues(-0.2f, 0.3f);
    const auto modulated = snapshotOf(knob);
    // The range is laid over the track in the bright colour at half opacity, so the expected
    // colour is a mix of bright and dim.
    const auto overTrack = hue().dim.overlaidWith(hue().bright.withAlpha(static_cast<juce::uint8>(0x80)));
    for (const float degrees : {-45.0f, -20.0f, 40.0f, 75.0f})
        EXPECT_TRUE(drawnNear(modulated, polar(g.cx, g.cy, g.rt, degrees * kDegree), overTrack, 10)) << degrees;
    // Just outside the range's ends at -57.6 and 86.4 degrees, where the plain track must remain.
    for (const float degrees : {-75.0f, 105.0f})
    {
        const auto at = polar(g.cx, g.cy, g.rt, degrees * kDegree);
        EXPECT_TRUE(drawnNear(modulated, at, hue().dim, 3)) << degrees;
        EXPECT_FALSE(drawnNear(modulated, at, overTrack, 10)) << degrees;
    }
    // Clears the range so that the comparisons with the plain image below see the depth alone.
    knob.setModulationValues(0.0f, 0.0f);

    const auto sameImage = [](const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    // 0.001 is the edge: at this depth nothing is drawn and the image is identical pixel for
    // pixel, while slightly more already changes it.
    knob.modulationDepth = 0.001f;
    EXPECT_TRUE(sameImage(snapshotOf(knob), plain));
    knob.modulationDepth = 0.0011f;
    EXPECT_FALSE(sameImage(snapshotOf(knob), plain));
    // A wide depth lays its arc, radius 17 around (24, 22), over the track
    // and the ring up to the sweep's ends.
    knob.modulationDepth = 0.25f;
    const auto deep = snapshotOf(knob);
    const auto atDepth = polar(24.0f, 22.0f, 17.0f, 60.0f * kDegree).toInt();
    EXPECT_NE(deep.getPixelAt(atDepth.x, atDepth.y), plain.getPixelAt(atDepth.x, atDepth.y));
    // 170 degrees lies past the sweep's end at 144, so even a wide depth must leave this pixel
    // untouched.
    const auto beyond = polar(24.0f, 22.0f, 17.0f, 170.0f * kDegree).toInt();
    EXPECT_EQ(deep.getPixelAt(beyond.x, beyond.y), plain.getPixelAt(beyond.x, beyond.y));
}

TEST_F(KnobDrawingTest, WithoutTheInterfaceOnlyTheBackgroundShows)
{
    // A stock look-and-feel lacks the knob drawing operations, so the knob fills its background
    // and draws no dial. It is declared before the knob and so outlives it.
    juce::LookAndFeel_V4 plainLookAndFeel;
    UnidirectionalKnob knob("k");
    knob.setLookAndFeel(&plainLookAndFeel);
    knob.setColour(BaseKnob::backgroundColourId, juce::Colour(0xff102030));
    knob.setSize(48, 48);
    // The label is a child that would put its text over the background, and the count below
    // accepts not one differing pixel.
    knob.valueLabel->setVisible(false);
    const auto image = snapshotOf(knob);
    EXPECT_EQ(testing::countPixels(image, image.getBounds(),
                                   [](juce::Colour c) { return c.getARGB() != 0xff102030u; }),
              0);
    knob.setLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets
