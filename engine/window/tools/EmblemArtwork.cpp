// Build step: makes the tray's four emblem images from the one emblem drawing.
//   linqora-emblem-artwork <emblem.svg> <output folder>
// writes EmblemGrey.svg and EmblemRed.svg (the drawing, recoloured) and
// EmblemDark.png and EmblemLight.png (45 x 32 pixels, rendered). All four
// differ only in colour, so they cannot drift apart as hand-made copies would.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
constexpr const char* kSourceFill = "fill=\"#000000\"";

struct Variant
{
    const char* fileName;
    const char* fill;
    bool png;
};

// Dark grey and pure red as vector drawings; near-black for light task bars
// and near-white for dark ones as pictures.
constexpr Variant kVariants[] = {
    {"EmblemGrey.svg", "#404040", false},
    {"EmblemRed.svg", "#ff0000", false},
    {"EmblemDark.png", "#1a1a1a", true},
    {"EmblemLight.png", "#f0f0f0", true},
};

bool writePng(const juce::String& svg, const juce::File& file)
{
    auto drawable = juce::Drawable::createFromImageData(svg.toRawUTF8(), svg.getNumBytesAsUTF8());
    if (drawable == nullptr)
        return false;
    juce::Image image(juce::Image::ARGB, 45, 32, true);
    {
        juce::Graphics g(image);
        drawable->drawWithin(g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }
    juce::MemoryOutputStream bytes;
    juce::PNGImageFormat png;
    if (! png.writeImageToStream(image, bytes))
        return false;
    return file.replaceWithData(bytes.getData(), bytes.getDataSize());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <emblem.svg> <output folder>\n", argv[0]);
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::File source(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]));
    const juce::String drawing = source.loadFileAsString();
    if (drawing.isEmpty() || ! drawing.contains(kSourceFill))
    {
        std::fprintf(stderr, "%s: no emblem drawing with %s in %s\n", argv[0], kSourceFill, argv[1]);
        return 1;
    }
    folder.createDirectory();
    for (const auto& variant : kVariants)
    {
        const juce::String recoloured = drawing.replace(kSourceFill, juce::String("fill=\"") + variant.fill + "\"");
        const juce::File file = folder.getChildFile(variant.fileName);
        const bool written = variant.png ? writePng(recoloured, file) : file.replaceWithData(recoloured.toRawUTF8(), recoloured.getNumBytesAsUTF8());
        if (! written)
        {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.getFullPathName().toRawUTF8());
            return 1;
        }
    }
    return 0;
}
