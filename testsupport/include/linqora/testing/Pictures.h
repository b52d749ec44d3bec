#pragma once

// Pictures that tests write for a person to look at (build/gallery and the
// like): GUI test binaries only.

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::testsupport
{
// Writes the image as `fileName` (a PNG) into `folder`, creating the folder
// and replacing an older picture of that name; false when it cannot.
bool writePicture(const juce::Image& image, const juce::File& folder, const juce::String& fileName);

// The width and height a PNG file's header states, without decoding the
// picture (large screenshots take hundreds of megabytes decoded); 0 x 0 when
// the file is no PNG.
juce::Point<int> pngSize(const juce::File& file);

// Distinct colours at the points of a grid `step` pixels apart: a blank
// picture has one or two, a drawn window dozens.
size_t distinctColours(const juce::Image& image, int step = 7);

// The pixels of column x that have this colour, whatever their alpha: how
// tall a trace drawn in it stands there.
int pixelsOfColourInColumn(const juce::Image& image, int x, juce::Colour colour);

// The snapshot as a window shows it: a component that leaves its background
// to what it sits on is drawn over the window's background colour of its
// look-and-feel.
juce::Image onWindowBackground(const juce::Component& component, const juce::Image& snapshot);

// Snapshots the component (at scale 1) into `folder` as `fileName`, drawn
// over the window's background, and checks, as test failures, that the file
// was written and that every visible child has an area with a pixel that
// differs from its top-left one. Answers the snapshot itself.
juce::Image writeAndCheckPicture(juce::Component& component, const juce::File& folder, const juce::String& fileName);
} // namespace linqora::testsupport
