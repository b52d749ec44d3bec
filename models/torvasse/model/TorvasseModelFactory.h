#pragma once

// The Torvasse's model interface as its processor makes it. Kept apart from
// the processor so that the interface it makes is chosen in one place.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/link/JobExecutor.h"
#include "editor/core/processor/ProcessorModelInterface.h"

#include <memory>

namespace linqora::torvasse
{
std::unique_ptr<editor_core::ProcessorModelInterface> makeTorvasseModel(editor_core::LqAsyncDataWorker& worker,
                                                                        editor_link::JobExecutor& jobs);
} // namespace linqora::torvasse
