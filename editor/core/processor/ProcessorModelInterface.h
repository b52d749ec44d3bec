#pragma once

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/link/JobExecutor.h"

#include <functional>
#include <memory>

namespace linqora::editor_core
{
// The device model's side of the processor: its data-object threads, its
// reset when the unit goes away, and the update jobs an open posts. Each
// build's factory makes the model's own; until then tests use fakes and the
// headless editor a stand-in.
class ProcessorModelInterface
{
public:
    virtual ~ProcessorModelInterface() = default;

    virtual void startDataObjectThreads() = 0;
    virtual void stopDataObjectThreads() = 0;
    virtual void reset() = 0;
    // Posts the update jobs of an open (job thread of the client), in the
    // model's order.
    virtual void postOpenUpdates() = 0;
    // The model's total recall face; none for a model without total recall.
    virtual TotalRecallDevice* getTotalRecallDevice() { return nullptr; }
};

// Made once by the processor, on its async worker and its job face.
using ProcessorModelFactory =
    std::function<std::unique_ptr<ProcessorModelInterface>(LqAsyncDataWorker& worker, editor_link::JobExecutor& jobs)>;
} // namespace linqora::editor_core
