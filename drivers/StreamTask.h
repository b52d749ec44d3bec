#pragma once

// The task queue of a unit's stream engine: starting, stopping and
// reconfiguring the stream one step at a time, in the order the steps were
// asked for. A task runs when it becomes the first of the queue; one that is
// not finished after its run stays first until its continue step finishes it
// (a stop that waits for transfers to drain). Everything here runs on the
// unit's audio worker.

#include "platform/kmdf/Semaphore.h"

#include <memory>

namespace linqora::driver
{
class UnitStreamEngine;

class StreamTask
{
public:
    virtual ~StreamTask() = default;
    virtual const char* name() const = 0;
    virtual void run(UnitStreamEngine& engine) = 0;
    virtual bool isFinished() const = 0;
    virtual void continueTask(UnitStreamEngine& engine) { (void)engine; }
};

// Appends the task and runs it when it is the only one. False (the task
// destroyed) when the queue cannot take it.
bool addTask(UnitStreamEngine& engine, std::unique_ptr<StreamTask> task);
// Runs the first task, and the next ones while each finishes in its run.
void runFirstTask(UnitStreamEngine& engine);
// The first task's continue step; when that finishes it, the next tasks run.
void continueFirstTask(UnitStreamEngine& engine);

// The stream's start and stop ("StartAudioTask", "StopAudioTask"); a stop
// may carry an event that it sets when the stream has stopped.
std::unique_ptr<StreamTask> makeStartAudioTask();
std::unique_ptr<StreamTask> makeStopAudioTask(linqora::kmdf::Event* stopped = nullptr);
} // namespace linqora::driver
