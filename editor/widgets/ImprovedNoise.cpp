/*
 * Computes smooth noise for a point in space from the eight corners of the unit cube around it.
 * The permutation table turns the cube's coordinates into a hash per corner, grad turns each hash
 * into a slope, and fade and lerp blend the eight results. Nothing is random at run time, so equal
 * inputs give equal values.
 */
#include "editor/widgets/ImprovedNoise.h"

#include <cmath>

namespace linqora::widgets
{
namespace
{
constexpr int kReferencePermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The curve is flat at both ends, so neighbouring cubes join without a visible crease; it maps 0
// to 0, 0.5 to 0.5 and 1 to 1.
double fade(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double lerp(double t, double a, double b)
{
    return a + t * (b - a);
}

// One of the twelve directions to the edges of a cube, by the hash's low bits.
double grad(int hash, double x, double y, double z)
{
    // Sixteen cases cover twelve directions, so four come twice: 12 gives y + x, just as 0 does.
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}
} // namespace

ImprovedNoise::ImprovedNoise() : permutation(512)
{
    for (int i = 0; i < 256; ++i)
        permutation[static_cast<size_t>(i)] = permutation[static_cast<size_t>(i + 256)] = kReferencePermutation[i];
}

double ImprovedNoise::noise(double x, double y, double z) const
{
    const auto p = [this](int i) { return permutation[static_cast<size_t>(i)]; };
    // The mask makes the pattern repeat every 256 units and also works below zero: for x = -0.5
    // the floor is -1, the cell 255 and the remaining fraction 0.5.
    const int X = static_cast<int>(std::floor(x)) & 255;
    const int Y = static_cast<int>(std::floor(y)) & 255;
    const int Z = static_cast<int>(std::floor(z)) & 255;
    x -= std::floor(x);
    y -= std::floor(y);
    z -= std::floor(z);
    const double u = fade(x);
    const double v = fade(y);
    const double w = fade(z);
    // Each sum is at most 255 + 255, and the + 1 taken here or below brings it to 511, the last
    // index of the doubled table.
    const int A = p(X) + Y, AA = p(A) + Z, AB = p(A + 1) + Z;
    const int B = p(X + 1) + Y, BA = p(B) + Z, BB = p(B + 1) + Z;
    // Blends along x first, then y, then z. The offsets of -1 measure the point from the far
    // corners.
    return lerp(w,
                lerp(v, lerp(u, grad(p(AA), x, y, z), grad(p(BA), x - 1, y, z)),
                     lerp(u, grad(p(AB), x, y - 1, z), grad(p(BB), x - 1, y - 1, z))),
                lerp(v, lerp(u, grad(p(AA + 1), x, y, z - 1), grad(p(BA + 1), x - 1, y, z - 1)),
                     lerp(u, grad(p(AB + 1), x, y - 1, z - 1), grad(p(BB + 1), x - 1, y - 1, z - 1))));
}
} // namespace linqora::widgets
