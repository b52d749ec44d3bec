#include "editor/core/MachineDataUpdateTimer.h"

#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <utility>

namespace linqora::editor_core
{
MachineDataUpdateTimer::MachineDataUpdateTimer(foundation::TimerHooks hooks)
    : timer(std::move(hooks), [this] { timerCallback(); })
{
}

MachineDataUpdateTimer::~MachineDataUpdateTimer()
{
    stop();
}

void MachineDataUpdateTimer::addClient(Client* client)
{
    if (client == nullptr)
        return;
    const std::lock_guard<std::recursive_mutex> lock(mutex);
    // An append moves no earlier entry, so the walk position still names the
    // client it named before.
    clients.push_back(client);
}

void MachineDataUpdateTimer::removeClient(Client* client)
{
    const std::lock_guard<std::recursive_mutex> lock(mutex);
    Client* const current = walkPosition < clients.size() ? clients[walkPosition] : nullptr;
    clients.erase(std::remove(clients.begin(), clients.end(), client), clients.end());
    if (current == nullptr || current == client)
    {
        // The client being walked went away: this tick's walk ends here.
        walkPosition = clients.size();
        return;
    }
    walkPosition = static_cast<size_t>(std::find(clients.begin(), clients.end(), current) - clients.begin());
}

void MachineDataUpdateTimer::start(int periodMs)
{
    timer.start(periodMs);
}

void MachineDataUpdateTimer::stop()
{
    const std::lock_guard<std::recursive_mutex> lock(mutex);
    timer.stop();
}

void MachineDataUpdateTimer::setProcessor(ProcessorIfc* newProcessor)
{
    const std::lock_guard<std::recursive_mutex> lock(mutex);
    processor = newProcessor;
}

void MachineDataUpdateTimer::timerCallback()
{
    const std::lock_guard<std::recursive_mutex> lock(mutex);
    if (processor == nullptr || ! processor->hasActiveEditor())
    {
        foundation::getGlobalLogger()->info("audioProcessor {:p}", static_cast<const void*>(processor));
        timer.stop();
    }
    // removeClient moves walkPosition past the end when the walked client
    // leaves, so the loop ends without calling anyone after it.
    for (walkPosition = 0; walkPosition < clients.size(); ++walkPosition)
        clients[walkPosition]->update();
}
} // namespace linqora::editor_core
