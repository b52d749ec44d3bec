/*
 * Builds the Torvasse's interface behind the shared model type, with default data object hooks; it
 * keeps references, so worker and jobs must outlive it.
 */
#include "models/torvasse/model/TorvasseModelFactory.h"

#include "models/torvasse/model/TorvasseInterface.h"

namespace linqora::torvasse
{
std::unique_ptr<editor_core::ProcessorModelInterface> makeTorvasseModel(editor_core::LqAsyncDataWorker& worker,
                                                                        editor_link::JobExecutor& jobs)
{
    return std::make_unique<Torvasse::TorvasseInterface>(worker, jobs);
}
} // namespace linqora::torvasse
