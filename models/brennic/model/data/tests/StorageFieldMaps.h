#pragma once

// The multi-byte fields of the Brennic's stored blocks, written out from the
// unit's offsets independently of the structs, for the byte-order and
// reception tests (foundation/testing/ByteOrderFixture.h turns a map into
// the conversion a patterned image must get).

#include "foundation/BigEndian.h"
#include "foundation/testing/ByteOrderFixture.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace linqora::brennic::testing
{
using foundation::testing::Bytes;
using foundation::testing::FieldMap;

inline void putBigEndian32(Bytes& image, size_t offset, uint32_t value)
{
    foundation::writeBigEndian32(image.data() + offset, value);
}

// A map's fields again, `base` further on.
inline void place(FieldMap& into, const FieldMap& part, size_t base)
{
    for (auto [offset, width] : part.swapped)
        into.swapped.emplace_back(base + offset, width);
}

// The 25 depths of a modulation block at base: the velocity source's five
// entries, then pitch bend, mod wheel, breath and aftertouch.
inline void addModulation(FieldMap& map, size_t base)
{
    map.words(base + 0, 2, 5, 4);
    for (size_t source : {22, 42, 62, 82})
        map.words(base + source, 2, 5, 4);
}

// Sound versions 0..2 (and 3 without the magic).
inline FieldMap firstFamilySound()
{
    FieldMap map;
    map.size = 354;
    map.words(0, 2, 112);
    map.words(224, 4);
    addModulation(map, 236);
    return map;
}

// Sounds behind the magic: 3, 4 (366 bytes) and 5, 6 (350 bytes).
inline FieldMap magicSound(size_t size, int values, size_t modulation, size_t endMarker)
{
    FieldMap map;
    map.size = size;
    map.words(0, 4, 3); // magic, version, tags
    map.words(28, 2, values);
    addModulation(map, modulation);
    map.words(endMarker, 4);
    return map;
}
inline FieldMap secondFamilySound() { return magicSound(366, 112, 260, 362); }
inline FieldMap thirdFamilySound() { return magicSound(350, 104, 244, 346); }

// FX and CV setups: a version word, the values, from FX 3 and CV 4 on the
// modulation block.
inline FieldMap setup(size_t size, int values, std::optional<size_t> modulation)
{
    FieldMap map;
    map.size = size;
    map.words(0, 4);
    map.words(4, 2, values);
    if (modulation)
        addModulation(map, *modulation);
    return map;
}
inline FieldMap oldSetup() { return setup(236, 112, std::nullopt); } // FX 0..2, CV 0..3
inline FieldMap fxSetup3() { return setup(258, 76, 156); }
inline FieldMap fxSetup4() { return setup(260, 76, 156); }
inline FieldMap cvSetup4() { return setup(250, 72, 148); }
inline FieldMap cvSetup5() { return setup(252, 72, 148); }

// A performance slot: the depths of its five destinations.
inline FieldMap performanceSlot()
{
    FieldMap map;
    map.size = 38;
    map.words(16, 2, 5, 4);
    return map;
}

// A kit of a version 0..11: the version word, six track levels, four sounds
// from 32, the FX and CV setups, the performance slots and, from version 10
// on, the 16-bit quick performance selection at 2407.
inline FieldMap kit(uint32_t version)
{
    struct Shape
    {
        size_t size;
        FieldMap sound;
        size_t fx;
        FieldMap fxMap;
        size_t cv;
        FieldMap cvMap;
        int slots;
        size_t perf;
    };
    const Shape shape = version <= 3   ? Shape{2300, firstFamilySound(), 1448, oldSetup(), 1684, oldSetup(), 10, 1920}
                        : version <= 5 ? Shape{2355, secondFamilySound(), 1496, oldSetup(), 1732, oldSetup(), 10, 1968}
                        : version == 6 ? Shape{2327, thirdFamilySound(), 1432, fxSetup3(), 1690, cvSetup4(), 10, 1940}
                        : version == 7 ? Shape{2331, thirdFamilySound(), 1432, fxSetup4(), 1692, cvSetup5(), 10, 1944}
                        : version == 8 ? Shape{2407, thirdFamilySound(), 1432, fxSetup4(), 1692, cvSetup5(), 12, 1944}
                        : version == 9 ? Shape{2409, thirdFamilySound(), 1432, fxSetup4(), 1692, cvSetup5(), 12, 1944}
                                       : Shape{2410, thirdFamilySound(), 1432, fxSetup4(), 1692, cvSetup5(), 12, 1944};
    FieldMap map;
    map.size = shape.size;
    map.words(0, 4);
    map.words(20, 2, 6);
    for (size_t s = 0; s < 4; ++s)
        place(map, shape.sound, 32 + s * shape.sound.size);
    place(map, shape.fxMap, shape.fx);
    place(map, shape.cvMap, shape.cv);
    for (int p = 0; p < shape.slots; ++p)
        place(map, performanceSlot(), shape.perf + static_cast<size_t>(p) * 38);
    if (version >= 10)
        map.words(2407, 2);
    return map;
}

// Settings: version, tempo, active song, song mode, transpose.
inline FieldMap projectSettings()
{
    FieldMap map;
    map.size = 62;
    map.words(0, 4);
    map.words(4, 2);
    map.words(14, 2);
    map.words(16, 4);
    map.words(20, 2);
    return map;
}

// Globals: version, master tune, the forty words of the four CV outputs.
inline FieldMap projectGlobals()
{
    FieldMap map;
    map.size = 2277;
    map.words(0, 4);
    map.words(41, 2);
    map.words(43, 4, 40);
    return map;
}

// The sound setup record: track, tags, then the modulation block at 27.
inline FieldMap soundSetupRecord()
{
    FieldMap map;
    map.size = 129;
    map.words(0, 2);
    map.words(2, 4);
    addModulation(map, 27);
    return map;
}

// The kit setup record: single bytes only.
inline FieldMap kitSetupRecord()
{
    FieldMap map;
    map.size = 23;
    return map;
}
} // namespace linqora::brennic::testing
