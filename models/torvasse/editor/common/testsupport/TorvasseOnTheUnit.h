#pragma once

// The Torvasse editor pieces' end-to-end tests: a Torvasse processor against
// the real programs serving a simulated Torvasse.

#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

namespace linqora::torvasse::testing
{
class TorvasseOnTheUnit : public editor_core::testing::ModelOnTheUnit<TorvasseAudioProcessor, TorvasseProcessorOptions>
{
public:
    bool start(uint64_t unitId, const char* driverHost, const char* engine, TorvasseProcessorOptions options = {})
    {
        return startModel("torvasse", unitId, getCompatibleProductTypes(), driverHost, engine, std::move(options));
    }
};
} // namespace linqora::torvasse::testing
