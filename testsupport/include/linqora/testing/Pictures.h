#pragma once

// Pictures that tests write for a person to look at (build/gallery and the
// like): GUI test binaries only.

#include <juce_graphics/juce_graphics.h>

namespace linqora::testsupport
{
// Writes the image as `fileName` (a PNG) into `folder`, creating the folder
// and replacing an older picture of that name; false when it cannot.
bool writePicture(const juce::Image& image, const juce::File& folder, const juce::String& fileName);
} // namespace linqora::testsupport
