// The simulated unit's bulk OUT pipe: the input is a run of host writes, each
// a big-endian u16 length and that many bytes (the last takes what is left).
// After each write the host reads what the unit answers, as the driver does.
#include "platform/unit/UnitBulkLink.h"

#if defined(LINQORA_FUZZ_PEMBRAK_UNIT)
#include "foundation/ReportPrint.h"
#include "platform/unit/pembrak/PembrakUnit.h"
#elif defined(LINQORA_FUZZ_TORVASSE_UNIT)
#include "foundation/ReportPrint.h"
#include "platform/unit/torvasse/TorvasseUnit.h"
#elif defined(LINQORA_FUZZ_BRENNIC_UNIT)
#include "foundation/ReportPrint.h"
#include "platform/unit/brennic/BrennicUnit.h"
#elif defined(LINQORA_FUZZ_QUILLON_UNIT)
#include "foundation/ReportPrint.h"
#include "platform/unit/quillon/QuillonUnit.h"
#elif defined(LINQORA_FUZZ_QUILLON2_UNIT)
#include "foundation/ReportPrint.h"
#include "platform/unit/quillon2/Quillon2Unit.h"
#elif defined(LINQORA_FUZZ_MARROWIN_UNIT)
#include "foundation/ReportPrint.h"
#include "platform/unit/marrowin/MarrowinUnit.h"
#elif defined(LINQORA_FUZZ_MARROWIN2_UNIT)
#include "foundation/ReportPrint.h"
#include "platform/unit/marrowin2/Marrowin2Unit.h"
#elif defined(LINQORA_FUZZ_SOLVENAR_UNIT)
#include "foundation/ReportPrint.h"
#include "platform/unit/solvenar/SolvenarUnit.h"
#elif defined(LINQORA_FUZZ_SOLVENARFX_UNIT)
#include "foundation/ReportPrint.h"
#include "platform/unit/solvenarfx/SolvenarFxUnit.h"
#endif

#include <array>
#include <cstdlib>
#include <memory>

// libFuzzer calls this once before the first input, so whatever it sets holds for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
#if defined(LINQORA_FUZZ_PEMBRAK_UNIT) || defined(LINQORA_FUZZ_TORVASSE_UNIT) || defined(LINQORA_FUZZ_BRENNIC_UNIT) ||     \
    defined(LINQORA_FUZZ_QUILLON_UNIT) || defined(LINQORA_FUZZ_QUILLON2_UNIT) || defined(LINQORA_FUZZ_MARROWIN_UNIT) ||  \
    defined(LINQORA_FUZZ_MARROWIN2_UNIT) || defined(LINQORA_FUZZ_SOLVENAR_UNIT) ||                                    \
    defined(LINQORA_FUZZ_SOLVENARFX_UNIT)
    // Reports go to an empty sink, so what a model's unit prints does not pile up over many
    // inputs. A build with no model macro skips this, as it does not include ReportPrint.h either.
    linqora::foundation::setReportSink([](const std::string&) {});
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace linqora::unit;
    // The link and its behaviour live for one input only, so what one input writes into them is
    // gone before the next. With no model macro defined, the link keeps the behaviour it was
    // constructed with.
    UnitBulkLink link;
#if defined(LINQORA_FUZZ_PEMBRAK_UNIT)
    link.setBehaviour(std::make_shared<linqora::unit_pembrak::PembrakUnit>());
#elif defined(LINQORA_FUZZ_TORVASSE_UNIT)
    link.setBehaviour(std::make_shared<linqora::unit_torvasse::TorvasseUnit>());
#elif defined(LINQORA_FUZZ_BRENNIC_UNIT)
    link.setBehaviour(std::make_shared<linqora::unit_brennic::BrennicUnit>());
#elif defined(LINQORA_FUZZ_QUILLON_UNIT)
    link.setBehaviour(std::make_shared<linqora::unit_quillon::QuillonUnit>());
#elif defined(LINQORA_FUZZ_QUILLON2_UNIT)
    link.setBehaviour(std::make_shared<linqora::unit_quillon2::Quillon2Unit>());
#elif defined(LINQORA_FUZZ_MARROWIN_UNIT)
    link.setBehaviour(std::make_shared<linqora::unit_marrowin::MarrowinUnit>());
#elif defined(LINQORA_FUZZ_MARROWIN2_UNIT)
    link.setBehaviour(std::make_shared<linqora::unit_marrowin2::Marrowin2Unit>());
#elif defined(LINQORA_FUZZ_SOLVENAR_UNIT)
    link.setBehaviour(std::make_shared<linqora::unit_solvenar::SolvenarUnit>());
#elif defined(LINQORA_FUZZ_SOLVENARFX_UNIT)
    link.setBehaviour(std::make_shared<linqora::unit_solvenarfx::SolvenarFxUnit>());
#endif
    std::array<uint8_t, 1024> room{};
    size_t position = 0;
    // Each pass takes at least one byte, either the two of a length or the single last one, so
    // even a run of zero lengths comes to an end.
    while (position < size)
    {
        size_t length = size - position;
        if (length >= 2)
        {
            // The bytes 00 03 AA BB CC DD give min(3, 4) = 3 and write AA BB CC; DD is then too
            // short for a length and goes out as it is. The subtraction cannot wrap, since length
            // is at least 2 here.
            length = std::min<size_t>((size_t{data[position]} << 8) | data[position + 1], length - 2);
            position += 2;
        }
        link.write(std::span<const uint8_t>(data + position, length));
        position += length;
        // The cap keeps a unit that always has more to send from holding the loop forever. A
        // failed read ends only this round, and the next write still follows.
        for (int reads = 0; reads < 64 && link.hasDataToSend(); ++reads)
        {
            uint32_t moved = 0;
            if (! link.read(room, moved))
                break;
            // A count above the 1024 bytes offered means the link claims more than the buffer can
            // hold; the abort makes the fuzzer keep that input.
            if (moved > room.size())
                std::abort();
        }
    }
    return 0;
}
