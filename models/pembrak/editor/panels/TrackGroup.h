#pragma once

// Which family of voices a track belongs to: it decides the machines, the
// filter kind and the modulation destinations the track offers.

namespace linqora::pembrak
{
// Tracks 8, 9 and 10 are group 0 and track 11 group 1 (the analog voices,
// whose filter is the analog multimode); every other track, the FX track
// included, is group 2 (the digital voices with the base-width filter).
int getTrackGroup(unsigned track);
} // namespace linqora::pembrak
