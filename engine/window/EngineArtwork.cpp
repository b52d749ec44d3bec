/*
 * Picks embedded picture data by colour and turns such data into an image for a callback, which
 * runs before renderIconImage returns.
 */
#include "engine/window/EngineArtwork.h"

#include "EngineArtworkData.h"

namespace linqora::engine_window
{
EmbeddedData getEmblemData(IconColor colour)
{
    namespace data = artwork_data;
    switch (colour)
    {
        case IconColor::Dark: return {data::EmblemDark_png, static_cast<size_t>(data::EmblemDark_pngSize)};
        case IconColor::Light: return {data::EmblemLight_png, static_cast<size_t>(data::EmblemLight_pngSize)};
        case IconColor::Red: return {data::EmblemRed_svg, static_cast<size_t>(data::EmblemRed_svgSize)};
        // Grey shares the return after the switch, so a number outside the enum also yields the
        // grey emblem.
        case IconColor::Grey: break;
    }
    return {data::EmblemGrey_svg, static_cast<size_t>(data::EmblemGrey_svgSize)};
}

EmbeddedData getEngineLogoData()
{
    return {artwork_data::enginelogo_svg, static_cast<size_t>(artwork_data::enginelogo_svgSize)};
}

void renderIconImage(const void* data, size_t size, const std::function<void(const juce::Image&)>& callback)
{
    juce::Image image(juce::Image::ARGB, 256, 256, true);
    auto drawable = juce::Drawable::createFromImageData(data, size);
    if (drawable == nullptr)
        return;
    {
        // The inner block ends the Graphics object before the callback gets the image, so that no
        // drawing on it is still pending.
        juce::Graphics g(image);
        drawable->drawWithin(g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }
    callback(image);
}
} // namespace linqora::engine_window
