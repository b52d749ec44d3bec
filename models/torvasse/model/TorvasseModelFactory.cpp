#include "models/torvasse/model/TorvasseModelFactory.h"

namespace linqora::torvasse
{
namespace
{
// Until the device interface is part of the model: the data objects it will
// own, so that the host sees the Torvasse's parameters, and no traffic of its
// own (no reads on an open, no total recall face).
class DataObjectsOnlyModel : public editor_core::ProcessorModelInterface
{
public:
    explicit DataObjectsOnlyModel(editor_core::LqAsyncDataWorker& worker)
        : kit(worker.getIoProcessor()), settings(worker.getIoProcessor())
    {
    }

    void startDataObjectThreads() override {}
    void stopDataObjectThreads() override {}
    void reset() override {}
    void postOpenUpdates() override {}

    Torvasse::Kit kit;
    Torvasse::Settings settings;
};
} // namespace

std::unique_ptr<editor_core::ProcessorModelInterface> makeTorvasseModel(editor_core::LqAsyncDataWorker& worker,
                                                                        editor_link::JobExecutor&)
{
    return std::make_unique<DataObjectsOnlyModel>(worker);
}

TorvasseModelObjects getTorvasseModelObjects(editor_core::ProcessorModelInterface& model)
{
    auto& objects = dynamic_cast<DataObjectsOnlyModel&>(model);
    return {objects.kit, objects.settings};
}
} // namespace linqora::torvasse
