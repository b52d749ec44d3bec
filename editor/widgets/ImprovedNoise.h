#pragma once

#include <vector>

namespace linqora::widgets
{
// Perlin's improved gradient noise (2002): quintic fade, the twelve cube-edge
// gradients and his reference permutation. Values lie in about -1..1 and are
// 0 on every lattice point.
class ImprovedNoise
{
public:
    ImprovedNoise();

    double noise(double x, double y, double z) const;

    int resolution = 256;
    // The reference permutation of 0..255, stored twice so that no index wraps.
    std::vector<int> permutation;
};
} // namespace linqora::widgets
