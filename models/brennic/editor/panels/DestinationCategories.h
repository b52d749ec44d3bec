#pragma once

// Which parameters a Brennic modulation source may be pointed at: the
// destination categories (single flag bits, each with a name and, per page,
// its identifiers), the categories each kind of source reaches, and the CV
// category split by CV output as the destination boxes show it. A page is
// 0..3 a synth track's sound, 4 the FX track, 5 the CV track. The tables are
// built once, on first use, from the identifier constants.

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::brennic
{
inline constexpr int kCategoryCv = 0x4000;
// Its one identifier per page is the page's "no destination".
inline constexpr int kCategoryEmpty = 0x8000;
inline constexpr int kCvOutputs = 4;

// A copy of the category's identifiers on that page; empty for a category
// without a list there, a flag of no category or a page above 5.
std::vector<juce::Identifier> getDestinationCategoryList(int categoryFlag, int page);
// "Osc 1" .. "Empty"; "Error" for a flag of no category.
juce::String getDestinationCategoryName(int categoryFlag);
// The categories a source of type 0..12 may reach, as a mask of their flags;
// 0 for any other type.
int getSourceCategoryMask(int sourceType);

// The CV category of CV output 0..3, titled "CV A" .. "CV D"; empty beyond.
std::vector<juce::Identifier> getCvOutputList(int output);
juce::String getCvOutputTitle(int output);
} // namespace linqora::brennic
