// Seeds of the preferences file target: Global.settings as the store itself
// writes it, fresh and with every setting changed.
#include "foundation/GlobalPreferences.h"

#include "linqora/testing/FuzzSeeds.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

int main(int argc, char** argv)
{
    using linqora::foundation::GlobalPreferences;
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    char folder[] = "/tmp/linqora-preferences-seeds-XXXXXX";
    // mkdtemp replaces the X characters in place, so the name has to be a writable array and not a
    // pointer to a literal.
    if (::mkdtemp(folder) == nullptr)
        return 1;
    ::setenv("XDG_CONFIG_HOME", folder, 1);
    // Reads the file back from disk instead of asking the store, so a seed holds the bytes a
    // program would find, including the changes made up to that call.
    const auto keep = [&](const char* name) {
        juce::MemoryBlock bytes;
        GlobalPreferences::getDefaultFile().loadFileAsData(bytes);
        seeds.write("PreferencesFileFuzz", name, bytes.getData(), bytes.getSize());
    };
    {
        GlobalPreferences preferences(true, false);
        preferences.setLinqoraBufferSize(128);
        keep("one-setting");
        preferences.setAsioBufferSize(256);
        preferences.setLinqoraBufferSafetyMargin(50);
        preferences.setUiScaleFactor(150);
        preferences.setTooltipsEnabled(true);
        preferences.setShowWelcomeScreen(false);
        preferences.setCheckForUpdates(false);
        // The ampersand and the quotes bring characters into the seed that a text format may have
        // to escape.
        preferences.setAudioCaptureFolder("/home/someone/Music/Captures & \"takes\"");
        preferences.setDisableOpenGL(true);
        keep("every-setting");
    }
    // Comes after the block above, so the store is gone before its folder is removed.
    std::filesystem::remove_all(folder);
    return seeds.finish();
}
