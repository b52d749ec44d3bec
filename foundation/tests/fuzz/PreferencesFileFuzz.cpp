// The shared preferences file (Global.settings) as every program reads it:
// the input is the file's text in a private family folder; the store loads
// it and every setting is read through its getter, as the programs do.
#include "foundation/GlobalPreferences.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
std::string folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where the machine has it: every input is a file write.
    char inMemory[] = "/dev/shm/linqora-preferences-fuzz-XXXXXX";
    char onDisk[] = "/tmp/linqora-preferences-fuzz-XXXXXX";
    const char* made = ::mkdtemp(inMemory);
    if (made == nullptr)
        made = ::mkdtemp(onDisk);
    if (made == nullptr)
        std::abort();
    folder = made;
    ::setenv("XDG_CONFIG_HOME", made, 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using linqora::foundation::GlobalPreferences;
    const auto file = GlobalPreferences::getDefaultFile();
    (void) file.getParentDirectory().createDirectory();
    {
        std::ofstream out(file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    GlobalPreferences preferences(true, false);
    (void) preferences.getLinqoraBufferSize();
    (void) preferences.getAsioBufferSize();
    (void) preferences.getLinqoraBufferSafetyMargin();
    // The store keeps the scale within 50..150 % whatever the file says.
    const int scale = preferences.getUiScaleFactor();
    if (scale < 50 || scale > 150)
        std::abort();
    (void) preferences.getTooltipsEnabled();
    (void) preferences.getSliderMouseWheel();
    (void) preferences.getShowWelcomeScreen();
    (void) preferences.getIsShowingWelcomeScreen();
    (void) preferences.getCheckForUpdates();
    (void) preferences.getBufferSizeNotificationDismissed();
    (void) preferences.getWindowsPowerPlanNotificationDismissed();
    (void) preferences.getAudioCaptureFolder();
    (void) preferences.getDisableOpenGL();
    return 0;
}
