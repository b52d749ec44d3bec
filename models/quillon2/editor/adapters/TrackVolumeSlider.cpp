/*
 * Draws a vertical fader from the slider's value, its hue colours and a fading highlight. The
 * bar's rectangle comes from the look and feel's slider layout, the thumb's offset from that
 * rectangle and the value, and painting joins both with the colours, so a change to the bar's
 * geometry moves the thumb and the fill with it.
 */
#include "models/quillon2/editor/adapters/TrackVolumeSlider.h"

#include "editor/widgets/ChangeHighlight.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::quillon2
{
TrackVolumeSlider::TrackVolumeSlider() : BaseSlider(0, juce::Slider::LinearVertical, juce::Slider::NoTextBox)
{
    setRange(0.0, 127.0, 1.0);
}

TrackVolumeSlider::TrackVolumeSlider(int barWidthInPixels, int thumbHeightInPixels) : TrackVolumeSlider()
{
    barWidth = barWidthInPixels;
    thumbHeight = thumbHeightInPixels;
}

bool TrackVolumeSlider::updateChangeHighlight(float step)
{
    if (! widgets::stepChangeHighlight(changeIndication, step))
        return false;
    repaint();
    return true;
}

juce::Rectangle<int> TrackVolumeSlider::getBarBounds()
{
    auto& lookAndFeel = getLookAndFeel();
    const auto area = lookAndFeel.getSliderLayout(*this).sliderBounds;
    const int thumbRadius = lookAndFeel.getSliderThumbRadius(*this);
    // The bar is centred across the slider area and reaches past it by the thumb radius at the top
    // and by 2 px less at the bottom; a tiny slider gives height 0, not a negative one.
    return {area.getX() + (area.getWidth() - barWidth) / 2, area.getY() - thumbRadius, barWidth,
            std::max(area.getHeight() + 2 * thumbRadius - 2, 0)};
}

int TrackVolumeSlider::getThumbOffset() const
{
    const double span = getMaximum() - getMinimum();
    // An empty range has nowhere to move: the thumb stays at the top.
    const double proportion = span > 0.0 ? (getValue() - getMinimum()) / span : 1.0;
    const auto bar = const_cast<TrackVolumeSlider*>(this)->getBarBounds();
    // The thumb's own height is taken off its travel: on a 100 px bar with a 4 px thumb, the
    // maximum gives 0 and the minimum 96.
    return static_cast<int>(std::round((1.0 - proportion) * (bar.getHeight() - thumbHeight)));
}

void TrackVolumeSlider::paint(juce::Graphics& g)
{
    paintBar(g, isMouseButtonDown());
}

void TrackVolumeSlider::paintBar(juce::Graphics& g, bool pressed)
{
    const auto bar = getBarBounds();
    const auto white = juce::Colour(kThumbColour);
    // The fading step can leave the highlight below 0, which is no valid blend amount.
    const float level = std::clamp(changeIndication, 0.0f, 1.0f);
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const auto fill = (pressed ? white : colours.bright).interpolatedWith(white, level);
    const auto dim = colours.dim;
    const auto grey = dim.withSaturation(0.0f);
    const auto track = (pressed ? grey : dim).interpolatedWith(grey, level);

    g.setColour(track);
    g.fillRect(bar);

    const int thumbY = bar.getY() + getThumbOffset();
    g.setColour(fill);
    if (getMinimum() < 0.0)
    {
        // Around a centre: the band between the middle and the thumb, on
        // whichever side the value is.
        const int centre = bar.getCentreY();
        // From -64 to 63 on that 100 px bar, value 0 puts the thumb at 48, so the band of 48 to 50
        // lies under it.
        g.fillRect(bar.getX(), std::min(centre, thumbY), bar.getWidth(), std::abs(centre - thumbY));
    }
    else
    {
        g.fillRect(bar.getX(), thumbY, bar.getWidth(), bar.getBottom() - thumbY);
    }

    g.setColour(white);
    g.fillRect(bar.getX(), thumbY, bar.getWidth(), thumbHeight);
}
} // namespace linqora::quillon2
