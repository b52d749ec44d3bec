// The shared preferences file (Global.settings) as every program reads it:
// the input is the file's text in a private family folder; the store loads
// it and every setting is read through its getter, as the programs do.
#include "foundation/GlobalPreferences.h"

#include "linqora/testing/FuzzScratchFolder.h"

#include <cstdlib>

namespace
{
// Every program finds the family folder below XDG_CONFIG_HOME.
const linqora::testsupport::FuzzScratchFolder scratch("preferences-fuzz");
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using linqora::foundation::GlobalPreferences;
    linqora::testsupport::FuzzScratchFolder::write(GlobalPreferences::getDefaultFile().getFullPathName().toStdString(),
                                                   data, size);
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
