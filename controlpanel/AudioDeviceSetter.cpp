/*
 * Writes a unit's UID as its model's system audio device, either directly or through a second copy
 * of the program started with the UID in its parameters. Each step that touches the system goes
 * through the functions held in platform(), which ScopedPlatform can swap. The direct write is the
 * same one whichever process gets to it.
 */
#include "controlpanel/AudioDeviceSetter.h"

#include "controlpanel/CommandLine.h"
#include "controlpanel/YesNoCancelDialog.h"
#include "foundation/VostrelLogger.h"
#include "foundation/systemaudio/SystemAudioDevice.h"
#include "platform/os/Processes.h"

#include <thread>

namespace linqora::controlpanel
{
namespace systemaudio = foundation_systemaudio;

namespace
{
bool startOwnExecutable(const std::string& parameters)
{
    const std::string executable = os::ownExecutablePath();
    if (executable.empty())
        return false;
    os::ProcessId child = 0;
    // The list holds the executable's path first and then all parameters as one unsplit string.
    if (os::spawnProcess(executable, {executable, parameters}, child) != 0)
        return false;
    // Nobody waits for the copy's answer; it is reaped when it ends.
    std::thread([child] {
        int exitCode = 0;
        os::waitForChild(child, exitCode);
    }).detach();
    return true;
}
} // namespace

AudioDeviceSetter::Platform AudioDeviceSetter::systemPlatform()
{
    Platform system;
    system.isRunningAsAdministrator = [] { return os::hasAdministratorRights(); };
    system.startElevatedCopy = startOwnExecutable;
    system.showRefusal = [](const std::string& title, const std::string& message) {
        showMessageDialog(title, message, [](YesNoCancelDialogComponent::Response) {});
    };
    system.openStore = [] { return registry::RegistryStore(); };
    return system;
}

AudioDeviceSetter::Platform& AudioDeviceSetter::platform()
{
    // Built on the first call and handed out by reference, so a replacement assigned through it
    // holds for every later caller.
    static Platform current = systemPlatform();
    return current;
}

bool AudioDeviceSetter::isRunningAsAdministrator()
{
    return platform().isRunningAsAdministrator();
}

bool AudioDeviceSetter::setSystemAudioDeviceUID(int productType, uint64_t uid)
{
    if (isRunningAsAdministrator())
        return writeSystemAudioDeviceUid(productType, uid);
    const juce::String parameters = formatElevatedArguments(productType, uid);
    if (platform().startElevatedCopy(parameters.toStdString()))
        return true;
    foundation::getGlobalLogger()->error("Tried to set system audio device without Administrator rights.");
    platform().showRefusal(kRefusedTitle, kRefusedMessage);
    return false;
}

bool AudioDeviceSetter::writeSystemAudioDeviceUid(int productType, uint64_t uid)
{
    auto store = platform().openStore();
    const bool written = store.setValue(systemaudio::systemAudioDeviceKey(productType),
                                        systemaudio::kSystemAudioDeviceValue, registry::Value::qword(uid));
    // The older value goes only once the new one is written, so a failed write leaves the old
    // setting in place. The outcome of the deletion does not change the result, which tells of the
    // new value alone.
    if (written && systemaudio::readLegacySystemAudioDeviceUid(store, productType))
        store.deleteValue(*systemaudio::legacySystemAudioDeviceKey(productType), systemaudio::kSystemAudioDeviceValue);
    return written;
}
} // namespace linqora::controlpanel
