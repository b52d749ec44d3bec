// The stream's start and stop tasks. Until the transfer pipeline exists they
// only mark the stream's state: a start finishes at once, a stop finishes at
// once and sets its event.
#include "drivers/StreamTask.h"

#include "drivers/UnitStreamEngine.h"

namespace
{
class StartAudioTask final : public StreamTask
{
public:
    const char* name() const override { return "StartAudioTask"; }
    void run(UnitStreamEngine&) override { finished_ = true; }
    bool isFinished() const override { return finished_; }

private:
    bool finished_ = false;
};

class StopAudioTask final : public StreamTask
{
public:
    explicit StopAudioTask(linqora::kmdf::Event* stopped) : stopped_(stopped) {}
    const char* name() const override { return "StopAudioTask"; }
    void run(UnitStreamEngine&) override
    {
        if (stopped_ != nullptr)
            stopped_->set();
        finished_ = true;
    }
    bool isFinished() const override { return finished_; }

private:
    linqora::kmdf::Event* stopped_;
    bool finished_ = false;
};
} // namespace

std::unique_ptr<StreamTask> makeStartAudioTask() { return std::make_unique<StartAudioTask>(); }

std::unique_ptr<StreamTask> makeStopAudioTask(linqora::kmdf::Event* stopped)
{
    return std::make_unique<StopAudioTask>(stopped);
}
