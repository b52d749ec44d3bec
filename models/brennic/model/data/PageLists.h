#pragma once

// The editor's page lists: the keys of one page of a track's parameters,
// which the editor treats as a group (a page's reset, its modulation choices).
// A page is chosen by the track and the page's bit in the unit's active page
// mask: tracks 0..3 take the sound pages, 4 the FX pages, 5 the CV pages.
// Every track kind has an empty page (bit 32768) that holds only its
// family's empty key. The CV page (bit 16384) also splits into one list per
// CV channel, grouped as "CV A" .. "CV D".
//
// The lists copy the key constants, so their entries compare equal to them.
// They are built on first use rather than at start-up because some keys are
// the Pembrak's constants, whose start-up order against this file's is not
// fixed.

#include <juce_core/juce_core.h>

#include <vector>

namespace linqora::brennic
{
constexpr int kFirstSoundTrack = 0;
constexpr int kLastSoundTrack = 3;
constexpr int kFxTrack = 4;
constexpr int kCvTrack = 5;

constexpr int kPageBitEmpty = 32768;
constexpr int kPageBitCv = 16384;
constexpr int kCvChannelCount = 4;

// The list of that track's page; an empty list for a bit with no page on
// that track kind, for a bit that is not one page, and for a track outside
// 0..5.
const std::vector<juce::Identifier>& getPageList(int track, int pageBit);

// The seven keys of CV channel 0..3 in the CV page's order of kinds; an
// empty list outside 0..3.
const std::vector<juce::Identifier>& getCvChannelList(int channel);
// "CV A" .. "CV D" for channels 0..3; an empty text outside.
juce::String getCvChannelGroupName(int channel);
} // namespace linqora::brennic
