/*
 * Checks where the family folder lies, against the test's own directories and with XDG_CONFIG_HOME
 * changed for a while.
 */
#include "foundation/FamilyFolder.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace linqora::foundation
{
TEST(FamilyFolder, LiesInTheConfigurationFolder)
{
    EXPECT_EQ(getFamilyFolder().getFullPathName().toStdString(),
              linqora::testsupport::familyFolder().string());
}

TEST(FamilyFolder, FallsBackToDotConfigUnderHome)
{
    const std::string saved = std::getenv("XDG_CONFIG_HOME");
    // A relative path counts as no setting: it gives the same folder under home as an empty value
    // does.
    for (const char* value : {"", "relative/path"})
    {
        ::setenv("XDG_CONFIG_HOME", value, 1);
        EXPECT_EQ(getFamilyFolder().getFullPathName().toStdString(),
                  (linqora::testsupport::TestDirs::current().home / ".config" / "Vostrel Linqora").string())
            << "XDG_CONFIG_HOME=" << value;
    }
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}
} // namespace linqora::foundation
