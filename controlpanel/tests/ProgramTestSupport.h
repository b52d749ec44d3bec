#pragma once

// What the tests of the program itself share: its logs in the test's family
// folder, the display it is started on, the shared preferences it reads.

#include "foundation/GlobalPreferences.h"
#include "linqora/testing/TestDirs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace linqora::controlpanel::testing
{
// Every log file of the family folder whose name begins with the stem, one after another.
inline std::string readLog(const char* stem)
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::familyFolder()))
        if (entry.path().filename().string().rfind(stem, 0) == 0 && entry.path().extension() == ".log")
        {
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            all += text.str();
        }
    return all;
}

inline int count(const std::string& text, const std::string& part)
{
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// The environment entry that puts a started program on the test's display.
inline std::map<std::string, std::string> display()
{
    const char* value = std::getenv("DISPLAY");
    return {{"DISPLAY", value != nullptr ? value : ""}};
}

inline void setDisableOpenGL(bool disabled)
{
    foundation::GlobalPreferences preferences(true, false);
    preferences.setDisableOpenGL(disabled);
}
} // namespace linqora::controlpanel::testing
