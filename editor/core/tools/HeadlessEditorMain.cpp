// linqora-headless-editor: the headless editor (HeadlessEditor.h) with the
// stand-in processor and model (editor/core/testing). On every open the
// stand-in reads the unit's listings and settings records the way the
// editor's update jobs do, prints each record (size and byte sum of its stored
// form) and every parameter notification, and sends the parameters given with
// --send-parameter.

#include "editor/core/testing/StandInModel.h"
#include "editor/core/tools/HeadlessEditor.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
namespace
{
class StandInHeadlessModel : public HeadlessModel
{
public:
    const char* getProgramName() const override { return "linqora-headless-editor"; }
    const char* getModelName() const override { return "Pembrak"; }
    // The product types of the model the stand-in stands in for.
    std::set<int> getProductTypes() const override { return {33}; }

    Option parseOption(const std::vector<std::string>&, size_t&, std::string&) override { return Option::notMine; }

    std::unique_ptr<CommonAudioProcessor> createProcessor(HeadlessProcessorSetup setup, HeadlessCounts& counts) override
    {
        setup.config.modelFactory = [this, parameters = std::move(setup.parameters)](
                                        LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs) {
            auto owned = std::make_unique<testing::StandInModel>(worker, jobs, parameters, printHeadlessLine);
            model = owned.get();
            return owned;
        };
        return std::make_unique<CountingProcessor<testing::StandInProcessor>>(
            counts, std::move(setup.config), std::move(setup.pluginState), std::move(setup.preferences),
            std::move(setup.deviceLink));
    }

    uint64_t getRecordsRequested() const override { return model != nullptr ? model->readsPosted() : 0; }

private:
    testing::StandInModel* model = nullptr;
};
} // namespace
} // namespace linqora::editor_core

int main(int argc, char** argv)
{
    linqora::editor_core::StandInHeadlessModel model;
    return linqora::editor_core::runHeadlessEditor(argc, argv, model);
}
