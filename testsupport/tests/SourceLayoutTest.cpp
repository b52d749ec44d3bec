// The tree's namespace scheme, checked on every header: a library's code lives
// in the namespace named after its CMake alias, a model's in the model's own,
// and nothing is declared at global scope. Ten models and their editors link
// side by side into one binary, and the Parts give their classes the same
// names, so a header that declares outside its folder's namespace is a clash
// waiting for the next model.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace linqora::testsupport
{
namespace
{
namespace fs = std::filesystem;

struct FolderNamespace
{
    std::string prefix;                  // a folder, or one header, relative to the source tree
    std::vector<std::string> namespaces; // what its headers may open at top level (and below)
};

// Longest prefix wins. platform/ keeps the names of what it stands in for.
// The maker's framework namespace, `vostrel`, is one namespace under linqora::
// shared by the widget library, the shared components and the standalone shell,
// so `vostrel::Panel` reads the same from each of them.
const std::vector<FolderNamespace> kFolders{
    {"foundation/gui/", {"linqora::foundation_gui"}},
    {"foundation/systemaudio/", {"linqora::foundation_systemaudio"}},
    {"foundation/testing/", {"linqora::foundation::testing"}},
    {"foundation/", {"linqora::foundation"}},
    {"testsupport/", {"linqora::testsupport"}},
    {"platform/os/", {"linqora::os"}},
    {"platform/kmdf/", {"linqora::kmdf"}},
    {"platform/usb/", {"linqora::usb"}},
    {"platform/registry/", {"linqora::registry"}},
    {"platform/unit/", {"linqora::unit"}},
    {"platform/unit/pembrak/", {"linqora::unit_pembrak"}},
    {"platform/driverhost/", {"linqora::driverhost"}},
    {"platform/win32io/", {"linqora::win32io"}},
    {"platform/desktop/", {"linqora::desktop"}},
    {"platform/asio/", {"linqora::asiocom"}},
    {"platform/audiodevice/", {"linqora::audiodevice"}},
    // The driver's client contract is a library of its own in the driver's folder.
    {"drivers/IoctlCodes.h", {"linqora::driver_interface"}},
    {"drivers/DriverAudioBuffer.h", {"linqora::driver_interface"}},
    {"drivers/DriverIdentifiers.h", {"linqora::driver_interface"}},
    {"drivers/", {"linqora::driver"}},
    {"engine/device/", {"linqora::engine_device"}},
    {"engine/app/", {"linqora::engine_app"}},
    {"engine/program/", {"linqora::engine_program"}},
    {"engine/window/", {"linqora::engine_window"}},
    {"editor/core/link/", {"linqora::editor_link"}},
    {"editor/core/", {"linqora::editor_core"}},
    {"editor/widgets/midi/", {"linqora::widgets_midi"}},
    {"editor/widgets/", {"linqora::widgets", "linqora::vostrel"}},
    {"editor/components/", {"linqora::editor_components", "linqora::vostrel"}},
    {"editor/components/capture/", {"linqora::editor_capture", "linqora::vostrel"}},
    {"standalone/", {"linqora::standalone", "linqora::vostrel"}},
    {"builds/", {"linqora::builds"}},
    {"asio/dsp/", {"linqora::asio_dsp"}},
    {"asio/", {"linqora::asio"}},
    {"controlpanel/model/", {"linqora::controlpanel_model"}},
    {"controlpanel/access/", {"linqora::controlpanel_access"}},
    {"controlpanel/", {"linqora::controlpanel"}},
};

// Headers allowed to declare outside their folder's namespace, each with why.
struct Exception
{
    std::string header;
    std::string reason;
};
const std::vector<Exception> kExceptions{
    {"editor/widgets/CustomComboBox.h",
     "the editors' combo box stands in for juce::ComboBox and is declared beside it, in namespace juce"},
};

// models/<model>/... : the model's own namespace for all its libraries.
std::vector<std::string> namespacesFor(const std::string& relative)
{
    static const std::regex model{R"(^models/([a-z0-9]+)/)"};
    std::smatch match;
    if (std::regex_search(relative, match, model))
        return {"linqora::" + match[1].str()};
    const FolderNamespace* best = nullptr;
    for (const auto& folder : kFolders)
        if (relative.rfind(folder.prefix, 0) == 0 && (best == nullptr || folder.prefix.size() > best->prefix.size()))
            best = &folder;
    return best != nullptr ? best->namespaces : std::vector<std::string>{};
}

// Comments, string and character literals and preprocessor lines blanked out,
// line breaks kept, so that what is left is only code at its own line.
std::string codeOnly(const std::string& text)
{
    std::string out = text;
    const size_t n = text.size();
    bool lineStart = true;
    for (size_t i = 0; i < n;)
    {
        const char c = text[i];
        if (lineStart)
        {
            size_t j = i;
            while (j < n && (text[j] == ' ' || text[j] == '\t'))
                ++j;
            if (j < n && text[j] == '#')
            {
                size_t k = j;
                while (k < n && ! (text[k] == '\n' && text[k - 1] != '\\'))
                    ++k;
                for (size_t t = i; t < k; ++t)
                    if (out[t] != '\n')
                        out[t] = ' ';
                i = k;
                continue;
            }
        }
        lineStart = false;
        if (c == '\n')
        {
            lineStart = true;
            ++i;
            continue;
        }
        auto blank = [&](size_t from, size_t to) {
            for (size_t t = from; t < to && t < n; ++t)
                if (out[t] != '\n')
                    out[t] = ' ';
        };
        if (text.compare(i, 2, "//") == 0)
        {
            const size_t end = std::min(text.find('\n', i), n);
            blank(i, end);
            i = end;
            continue;
        }
        if (text.compare(i, 2, "/*") == 0)
        {
            const size_t close = text.find("*/", i + 2);
            const size_t end = close == std::string::npos ? n : close + 2;
            blank(i, end);
            i = end;
            continue;
        }
        if (c == 'R' && i + 1 < n && text[i + 1] == '"')
        {
            const size_t open = text.find('(', i);
            const std::string delimiter = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t close = text.find(delimiter, open);
            const size_t end = close == std::string::npos ? n : close + delimiter.size();
            blank(i, end);
            i = end;
            continue;
        }
        const bool digitSeparator = c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1]));
        if (c == '"' || (c == '\'' && ! digitSeparator))
        {
            size_t k = i + 1;
            while (k < n && text[k] != c)
                k += text[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
            continue;
        }
        ++i;
    }
    return out;
}

struct Finding
{
    int line;
    std::string what;
};

// Every top-level namespace a header opens must be one of `allowed` or lie
// below one of them; nothing else may stand at global scope.
std::vector<Finding> checkHeader(const std::string& text, const std::vector<std::string>& allowed)
{
    const std::string code = codeOnly(text);
    std::vector<Finding> findings;
    static const std::regex opener{R"(^namespace\s+([A-Za-z_][\w:]*)\s*\{)"};
    int depth = 0;
    int line = 1;
    for (size_t i = 0; i < code.size(); ++i)
    {
        const char c = code[i];
        if (c == '\n')
        {
            ++line;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (depth > 0)
        {
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            continue;
        }
        std::smatch match;
        const std::string rest = code.substr(i, 200);
        if (std::regex_search(rest, match, opener))
        {
            const std::string name = match[1].str();
            const bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) {
                return name == a || name.rfind(a + "::", 0) == 0;
            });
            if (! ok)
                findings.push_back({line, "opens namespace " + name});
            for (size_t k = i; k < i + static_cast<size_t>(match.length(0)); ++k)
                line += code[k] == '\n' ? 1 : 0;
            i += static_cast<size_t>(match.length(0)) - 1;
            depth = 1;
            continue;
        }
        const size_t end = std::min(code.find('\n', i), code.size());
        findings.push_back({line, "declares at global scope: " + code.substr(i, std::min<size_t>(end - i, 60))});
        // One finding per statement is enough: skip to its end.
        int inner = 0;
        for (; i < code.size(); ++i)
        {
            if (code[i] == '\n')
                ++line;
            else if (code[i] == '{')
                ++inner;
            else if (code[i] == '}' && --inner == 0)
            {
                // A class body ends its statement with the ';' after it.
                size_t k = i + 1;
                while (k < code.size() && std::isspace(static_cast<unsigned char>(code[k])))
                    ++k;
                if (k < code.size() && code[k] == ';')
                {
                    for (; i < k; ++i)
                        line += code[i + 1] == '\n' ? 1 : 0;
                }
                break;
            }
            else if (code[i] == ';' && inner == 0)
                break;
        }
    }
    return findings;
}

TEST(SourceLayout, TheCheckSeesWhatLiesOutsideTheNamespace)
{
    struct Case
    {
        const char* text;
        size_t findings;
    };
    const std::vector<Case> cases{
        {"#pragma once\n#include <string>\nnamespace linqora::x\n{\nclass A { int f() { return 1; } };\n}\n", 0},
        {"namespace linqora::x::detail\n{\nint g();\n}\n", 0},
        {"// class Outside;\n/* struct Outside; */\nnamespace linqora::x\n{\nconst char* s = \"}\";\n}\n", 0},
        {"class Outside;\nnamespace linqora::x\n{\n}\n", 1},
        {"namespace linqora::y\n{\n}\n", 1},
        {"namespace linqora::xy\n{\n}\n", 1},
        {"namespace linqora::x\n{\n}\nnamespace fs = std::filesystem;\n", 1},
        {"namespace linqora::x\n{\n}\ntemplate <>\nstruct std::hash<int> { size_t operator()(int) const; };\n", 1},
        {"#define MACRO(x) \\\n  namespace bad { }\nnamespace linqora::x\n{\n}\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkHeader(c.text, {"linqora::x"}).size(), c.findings) << c.text;
}

TEST(SourceLayout, EveryHeaderDeclaresInsideItsFoldersNamespace)
{
    const fs::path root{LINQORA_SOURCE_DIR};
    ASSERT_TRUE(fs::exists(root / "CMakeLists.txt")) << root;
    std::ostringstream report;
    size_t headers = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        const auto name = it->path().filename().string();
        if (it->is_directory() && (name == ".git" || name.rfind("build", 0) == 0))
        {
            it.disable_recursion_pending();
            continue;
        }
        if (! it->is_regular_file() || it->path().extension() != ".h")
            continue;
        const std::string relative = fs::relative(it->path(), root).generic_string();
        if (std::any_of(kExceptions.begin(), kExceptions.end(), [&](const Exception& e) { return e.header == relative; }))
            continue;
        const auto allowed = namespacesFor(relative);
        if (allowed.empty())
        {
            report << relative << ": no namespace is set for its folder\n";
            continue;
        }
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        ++headers;
        for (const auto& finding : checkHeader(text.str(), allowed))
            report << relative << ":" << finding.line << ": " << finding.what << " (expected " << allowed.front()
                   << ")\n";
    }
    EXPECT_GT(headers, 0u);
    EXPECT_EQ(report.str(), "");
}
} // namespace
} // namespace linqora::testsupport
