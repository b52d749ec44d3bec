#pragma once

// Makes a unit its model's system audio device: the UID the ASIO driver opens.
// The value needs administrator rights; without them the program starts a
// copy of itself in the elevated mode, which writes it and quits.

#include "platform/registry/RegistryStore.h"

#include <cstdint>
#include <functional>
#include <string>

namespace linqora::controlpanel
{
class AudioDeviceSetter
{
public:
    static constexpr const char* kRefusedTitle = "Administrator rights not obtained!";
    static constexpr const char* kRefusedMessage =
        "We could not obtain administrative rights!\n\nPlease ask the computer administrator for help.";

    // What the setter asks of the system; tests replace it.
    struct Platform
    {
        std::function<bool()> isRunningAsAdministrator;
        // Starts the program's own executable with these parameters, with
        // full rights; false when it could not be started (or was refused).
        std::function<bool(const std::string& parameters)> startElevatedCopy;
        // Tells the user that no rights were obtained, without waiting.
        std::function<void(const std::string& title, const std::string& message)> showRefusal;
        // Where the value is written.
        std::function<registry::RegistryStore()> openStore;
    };

    // True: written (with rights), or an elevated copy was started to write
    // it (its outcome is not awaited). False: the write failed, or no copy
    // could be started (the user was told).
    static bool setSystemAudioDeviceUID(int productType, uint64_t uid);

    // The direct write into the model's own subkey; a value of the same type
    // in the older location is deleted after a successful write.
    static bool writeSystemAudioDeviceUid(int productType, uint64_t uid);

    static bool isRunningAsAdministrator();

    // The process-wide platform, and a scope that replaces it.
    static Platform& platform();
    class ScopedPlatform
    {
    public:
        explicit ScopedPlatform(Platform replacement) : previous(std::move(platform()))
        {
            platform() = std::move(replacement);
        }
        ~ScopedPlatform() { platform() = std::move(previous); }
        ScopedPlatform(const ScopedPlatform&) = delete;
        ScopedPlatform& operator=(const ScopedPlatform&) = delete;

    private:
        Platform previous;
    };

    // The real system's platform.
    static Platform systemPlatform();
};
} // namespace linqora::controlpanel
