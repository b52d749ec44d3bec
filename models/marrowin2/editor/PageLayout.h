#pragma once

// The cuts the track page's and the mixer's panels lay themselves out with:
// a rectangle split into fixed and weighted parts, the inset of a section's
// content, and captions over controls in equal cells along a row. Plain
// functions. Message thread only.

#include "models/quillon2/editor/adapters/LabelLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::marrowin2::page_layout
{
using vostrel::ItemKind;
using vostrel::LabelAndComponent;
using vostrel::Orientation;
using vostrel::PartSpecification;

inline PartSpecification weight(int w) { return {w, PartSpecification::proportional}; }
inline PartSpecification fixed(int px) { return {px, PartSpecification::fixed}; }

std::vector<juce::Rectangle<int>> split(juce::Rectangle<int> area, std::vector<PartSpecification> parts,
                                        Orientation orientation, int gap);

// 8 px in on every side, never below zero size.
juce::Rectangle<int> inset8(juce::Rectangle<int> area);

// Each item's caption and control in an equal share of `area`, side by side.
void layoutRow(juce::Rectangle<int> area, const std::vector<LabelAndComponent>& items);
} // namespace linqora::marrowin2::page_layout
