#pragma once

// What a model's pool and library hold after the full read of a simulated
// unit's starting store: pool slots 0..3 and library positions 0..15 used
// ("POOL SOUND 1", "LIB SOUND 16"), every library entry at its own position.

#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace linqora::editor_core::testing
{
inline void expectStartingSoundStorage(const SoundPool& soundPool, const SoundLibrary& soundLibrary,
                                       size_t libraryEntries)
{
    const auto pool = soundPool.getEntries();
    ASSERT_EQ(pool.size(), 128u);
    for (size_t slot = 0; slot < pool.size(); ++slot)
        EXPECT_EQ(pool[slot].occupied, slot < 4) << slot;
    EXPECT_EQ(pool[0].name, "POOL SOUND 1");
    const auto library = soundLibrary.getEntries();
    ASSERT_EQ(library.size(), libraryEntries);
    for (size_t position = 0; position < library.size(); ++position)
    {
        EXPECT_EQ(library[position].occupied, position < 16) << position;
        EXPECT_EQ(library[position].position, static_cast<int>(position));
    }
    EXPECT_EQ(library[15].name, "LIB SOUND 16");
}
} // namespace linqora::editor_core::testing
