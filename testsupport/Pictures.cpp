#include "linqora/testing/Pictures.h"

namespace linqora::testsupport
{
bool writePicture(const juce::Image& image, const juce::File& folder, const juce::String& fileName)
{
    if (! folder.createDirectory())
        return false;
    const auto file = folder.getChildFile(fileName);
    file.deleteFile();
    juce::FileOutputStream stream(file);
    if (! stream.openedOk())
        return false;
    juce::PNGImageFormat png;
    return png.writeImageToStream(image, stream);
}
} // namespace linqora::testsupport
