#pragma once

// The Torvasse's model interface as its processor makes it, and the data
// objects of it that the processor's host parameters bind to. Kept apart
// from the processor so that the interface it makes is chosen in one place.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/link/JobExecutor.h"
#include "editor/core/processor/ProcessorModelInterface.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/SettingsDataObject.h"

#include <memory>

namespace linqora::torvasse
{
struct TorvasseModelObjects
{
    Torvasse::Kit& kit;
    Torvasse::Settings& settings;
};

std::unique_ptr<editor_core::ProcessorModelInterface> makeTorvasseModel(editor_core::LqAsyncDataWorker& worker,
                                                                        editor_link::JobExecutor& jobs);

// The objects of a model that makeTorvasseModel made.
TorvasseModelObjects getTorvasseModelObjects(editor_core::ProcessorModelInterface& model);
} // namespace linqora::torvasse
