/*
 * Keeps one task at the head of the engine's queue until it reports itself finished, then removes
 * it and runs the next; an unfinished task waits there for continueFirstTask.
 */
#include "drivers/StreamTask.h"

#include "drivers/UnitStreamEngine.h"

#include <new>

namespace linqora::driver
{
bool addTask(UnitStreamEngine& engine, std::unique_ptr<StreamTask> task)
{
    if (!task)
        return false;
    try
    {
        engine.tasks.push_back(std::move(task));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    // A longer queue means an earlier task is still at the head, and its end will start this one.
    // That also covers a task added from inside run.
    if (engine.tasks.size() == 1)
        runFirstTask(engine);
    return true;
}

void runFirstTask(UnitStreamEngine& engine)
{
    while (!engine.tasks.empty())
    {
        engine.taskRunning = false;
        StreamTask& first = *engine.tasks.front();
        first.run(engine);
        engine.taskRunning = true;
        if (!first.isFinished())
            return;
        engine.tasks.erase(engine.tasks.begin());
    }
}

void continueFirstTask(UnitStreamEngine& engine)
{
    if (engine.tasks.empty())
        return;
    StreamTask& first = *engine.tasks.front();
    first.continueTask(engine);
    if (!first.isFinished())
        return;
    engine.tasks.erase(engine.tasks.begin());
    runFirstTask(engine);
}
} // namespace linqora::driver
