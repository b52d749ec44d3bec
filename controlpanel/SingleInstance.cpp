#include "controlpanel/SingleInstance.h"

#include "platform/os/Sockets.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace linqora::controlpanel
{
namespace
{
constexpr std::size_t kMaxCommandLine = 64 * 1024;
// Starts every handed-over text, so that an empty command line still counts.
constexpr const char* kPrefix = "commandLine:";
} // namespace

std::string defaultInstanceSocketPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path folder =
        runtime != nullptr && *runtime != 0 ? std::filesystem::path(runtime) : std::filesystem::temp_directory_path();
    return (folder / "linqora-controlpanel.socket").string();
}

bool forwardToRunningInstance(const std::string& socketPath, const juce::String& commandLine)
{
    const int handle = os::connectToLocalSocket(socketPath);
    if (handle < 0)
        return false;
    const std::string text = kPrefix + commandLine.toStdString();
    std::size_t sent = 0;
    while (sent < text.size())
    {
        const auto count = os::sendWithoutSignal(handle, text.data() + sent, text.size() - sent);
        if (count <= 0)
            break;
        sent += static_cast<std::size_t>(count);
    }
    os::closeSocket(handle);
    // A running instance answered: this start ends either way.
    return true;
}

InstanceListener::InstanceListener(std::string path, std::function<void(const juce::String&)> callback)
    : socketPath(std::move(path)), received(std::move(callback))
{
    listeningHandle = os::listenOnLocalSocket(socketPath);
    if (listeningHandle >= 0)
        thread = std::thread([this] { run(); });
}

InstanceListener::~InstanceListener()
{
    if (listeningHandle < 0)
        return;
    stopping = true;
    os::shutdownSocket(listeningHandle);
    thread.join();
    os::closeSocket(listeningHandle);
    std::error_code ignored;
    std::filesystem::remove(socketPath, ignored);
}

void InstanceListener::run()
{
    // The callback is shared with the posted messages, which may run after
    // this object has gone; they then do nothing.
    auto alive = std::make_shared<std::function<void(const juce::String&)>>(received);
    while (! stopping)
    {
        const int peer = os::acceptLocalConnection(listeningHandle);
        if (peer < 0)
            break;
        const std::string text = os::receiveUntilClosed(peer, kMaxCommandLine);
        os::closeSocket(peer);
        if (stopping)
            break;
        // A connection without the prefix only looked whether we run.
        if (text.rfind(kPrefix, 0) != 0)
            continue;
        std::weak_ptr<std::function<void(const juce::String&)>> weak = alive;
        juce::MessageManager::callAsync([weak, commandLine = text.substr(std::strlen(kPrefix))] {
            if (auto call = weak.lock())
                (*call)(juce::String::fromUTF8(commandLine.c_str()));
        });
    }
}
} // namespace linqora::controlpanel
