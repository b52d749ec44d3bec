/*
 * Declares five panel classes of the same shape through one macro, along with the type numbers
 * that the factory switches on and the tables carry.
 */
#pragma once

// The snare drum panels of the analog tracks: every control is a standard
// one, so each panel is its table alone.

#include "models/pembrak/editor/machines/MachinePanel.h"

namespace linqora::pembrak
{
// The number also selects the list of watched parameters, so a wrong one would show these knobs
// but watch another machine's parameters. The acoustic snare's 42 stands apart from the run 14 to
// 17.
constexpr int kSnareDrumHardType = 14;
constexpr int kSnareDrumClassicType = 15;
constexpr int kSnareDrumFMType = 16;
constexpr int kSnareDrumNaturalType = 17;
constexpr int kSnareDrumAcousticType = 42;

// Each name needs its constructor and destructor defined in the source file. The macro is
// undefined after use to keep it out of including files.
#define LINQORA_PEMBRAK_TABLE_PANEL(Name)                                                                         \
    class Name final : public MachinePanel                                                                       \
    {                                                                                                             \
    public:                                                                                                       \
        Name(WembelAudioProcessor& processor, Wembel::trackID_enum track);                                       \
        ~Name() override;                                                                                         \
    };

LINQORA_PEMBRAK_TABLE_PANEL(SnareDrumAcousticPanel)
LINQORA_PEMBRAK_TABLE_PANEL(SnareDrumClassicPanel)
LINQORA_PEMBRAK_TABLE_PANEL(SnareDrumFMPanel)
LINQORA_PEMBRAK_TABLE_PANEL(SnareDrumHardPanel)
LINQORA_PEMBRAK_TABLE_PANEL(SnareDrumNaturalPanel)
#undef LINQORA_PEMBRAK_TABLE_PANEL
} // namespace linqora::pembrak
