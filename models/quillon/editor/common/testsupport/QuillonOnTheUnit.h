#pragma once

// The Quillon editor pieces' end-to-end tests: a Quillon processor against
// the real programs serving a simulated Quillon.

#include "editor/core/testsupport/ModelOnTheUnit.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

namespace linqora::quillon::testing
{
class QuillonOnTheUnit : public editor_core::testing::ModelOnTheUnit<QuillonAudioProcessor, QuillonProcessorOptions>
{
public:
    bool start(uint64_t unitId, const char* driverHost, const char* engine, QuillonProcessorOptions options = {})
    {
        return startModel("quillon", unitId, getCompatibleProductTypes(), driverHost, engine, std::move(options));
    }
};
} // namespace linqora::quillon::testing
