/*
 * Writes snapshots of components as PNG files and measures images, so that tests can check what
 * was drawn. writeAndCheckPicture() joins the steps: it takes the snapshot, stores a copy laid
 * over the window background, and searches the bare snapshot for visible children that left no
 * trace. The functions share no state.
 */
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>

namespace linqora::testsupport
{
bool writePicture(const juce::Image& image, const juce::File& folder, const juce::String& fileName)
{
    // Tests in other processes write into the same folders: one of them may
    // make a folder between another's check and its mkdir, which JUCE's
    // createDirectory reports as a failure; std::filesystem takes a folder
    // that exists as made.
    std::error_code error;
    std::filesystem::create_directories(folder.getFullPathName().toStdString(), error);
    if (! folder.isDirectory())
        return false;
    const auto file = folder.getChildFile(fileName);
    // A FileOutputStream on an existing file appends to it, so an older picture has to go first.
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (! stream.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream(image, stream);
}

juce::Point<int> pngSize(const juce::File& file)
{
    juce::FileInputStream in(file);
    uint8_t header[24] = {};
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A file that does not open, is shorter than 24 bytes or lacks the signature gives the size 0
    // x 0.
    if (! in.openedOk() || in.read(header, sizeof header) != static_cast<int>(sizeof header)
        || std::memcmp(header, signature, sizeof signature) != 0)
        return {};
    // The first chunk is IHDR: width and height, big-endian, at bytes 16 and 20.
    const auto big = [&header](int at) {
        // The bytes 0, 0, 1, 64 give 1 * 256 + 64 = 320. The shifts are done unsigned, so a high
        // top byte does not run into an int's sign bit.
        return static_cast<int>((uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16)
                                | (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]));
    };
    return {big(16), big(20)};
}

int pixelsOfColourInColumn(const juce::Image& image, int x, juce::Colour colour)
{
    int n = 0;
    // Pixels are made opaque before they are compared, so a colour that is not opaque itself
    // matches none.
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt(x, y).withAlpha(1.0f) == colour)
            ++n;
    return n;
}

size_t distinctColours(const juce::Image& image, int step)
{
    // With a step of 4, an image 10 pixels wide is sampled at columns 0, 4 and 8; a step of 0 or
    // less reads every pixel.
    const int stride = std::max(step, 1);
    std::set<juce::uint32> seen;
    for (int y = 0; y < image.getHeight(); y += stride)
        for (int x = 0; x < image.getWidth(); x += stride)
            seen.insert(image.getPixelAt(x, y).getARGB());
    return seen.size();
}

juce::Image onWindowBackground(const juce::Component& component, const juce::Image& snapshot)
{
    juce::Image picture(juce::Image::ARGB, snapshot.getWidth(), snapshot.getHeight(), true);
    juce::Graphics g(picture);
    g.fillAll(component.getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
    g.drawImageAt(snapshot, 0, 0);
    return picture;
}

juce::Image writeAndCheckPicture(juce::Component& component, const juce::File& folder, const juce::String& fileName)
{
    const auto image = component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(writePicture(onWindowBackground(component, image), folder, fileName));
    for (auto* child : component.getChildren())
    {
        const auto bounds = child->getBounds().getIntersection(component.getLocalBounds());
        if (! child->isVisible())
            continue;
        EXPECT_FALSE(bounds.isEmpty()) << fileName << ": " << child->getName() << " has no area";
        // The child's top left pixel is the reference: one pixel that differs from it counts as
        // drawing, while a child filled with a single flat colour counts as not drawn.
        const auto first = image.getPixelAt(bounds.getX(), bounds.getY());
        bool drawn = false;
        for (int y = bounds.getY(); y < bounds.getBottom() && ! drawn; ++y)
            for (int x = bounds.getX(); x < bounds.getRight() && ! drawn; ++x)
                drawn = image.getPixelAt(x, y) != first;
        EXPECT_TRUE(drawn) << fileName << ": nothing drawn in " << child->getName() << " at " << bounds.toString();
    }
    return image;
}
} // namespace linqora::testsupport
