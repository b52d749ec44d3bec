// The tree's namespace scheme, checked on every header: a library's code lives
// in the namespace named after its CMake alias, a model's in the model's own,
// and nothing is declared at global scope. Ten models and their editors link
// side by side into one binary, and their classes carry the same
// names, so a header that declares outside its folder's namespace is a clash
// waiting for the next model.
//
// And the direction of use between shared code and the models: a model
// (models/<model>/, its simulated unit platform/unit/<model>/, its
// deliverables builds/<model>/) builds on the shared folders, never the other
// way. A shared file that includes a model's header or links a model's
// library ties every other model to that one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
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
    {"platform/unit/torvasse/", {"linqora::unit_torvasse"}},
    {"platform/unit/brennic/", {"linqora::unit_brennic"}},
    {"platform/unit/quillon/", {"linqora::unit_quillon"}},
    {"platform/unit/quillon2/", {"linqora::unit_quillon2"}},
    {"platform/unit/marrowin/", {"linqora::unit_marrowin"}},
    {"platform/unit/marrowin2/", {"linqora::unit_marrowin2"}},
    {"platform/unit/solvenar/", {"linqora::unit_solvenar"}},
    {"platform/unit/solvenarfx/", {"linqora::unit_solvenarfx"}},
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
    {"editor/components/window/", {"linqora::editor_window"}},
    {"models/brennic/widgets/", {"linqora::brennic", "linqora::vostrel"}},
    {"models/brennic/editor/panels/", {"linqora::brennic"}},
    {"models/quillon2/editor/adapters/", {"linqora::quillon2", "linqora::vostrel"}},
    {"models/tests/", {"linqora::model_tests"}},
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

// models/<model>/... : the model's own namespace for all its libraries,
// unless the table names the folder (a model's widgets that add to the
// maker's framework namespace).
std::vector<std::string> namespacesFor(const std::string& relative)
{
    const FolderNamespace* best = nullptr;
    for (const auto& folder : kFolders)
        if (relative.rfind(folder.prefix, 0) == 0 && (best == nullptr || folder.prefix.size() > best->prefix.size()))
            best = &folder;
    if (best != nullptr)
        return best->namespaces;
    static const std::regex model{R"(^models/([a-z0-9]+)/)"};
    std::smatch match;
    if (std::regex_search(relative, match, model))
        return {"linqora::" + match[1].str()};
    return {};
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

// A model's folders take the model's namespace, except where the table
// gives one of them a row (the framework classes some models' widgets add).
TEST(SourceLayout, AModelsFolderWithARowTakesTheRowsNamespaces)
{
    using Names = std::vector<std::string>;
    struct Case
    {
        const char* header;
        Names namespaces;
    };
    const Case cases[] = {
        {"models/brennic/widgets/EnvelopeSelector.h", {"linqora::brennic", "linqora::vostrel"}},
        {"models/brennic/widgets/tests/Helper.h", {"linqora::brennic", "linqora::vostrel"}},
        {"models/brennic/model/KitDataObject.h", {"linqora::brennic"}},
        {"models/torvasse/editor/widgets/Buttons.h", {"linqora::torvasse"}},
        {"editor/widgets/Selectors.h", {"linqora::widgets", "linqora::vostrel"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namespacesFor(c.header), c.namespaces) << c.header;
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

// The folders of shared code: nothing in them may know a model.
const std::vector<std::string> kSharedFolders{"editor", "standalone", "engine",       "foundation",
                                              "testsupport", "asio", "controlpanel", "drivers"};

// C++ text with its comments and raw string literals blanked, line breaks
// kept; preprocessor lines and ordinary literals stay as they are.
std::string withoutCppComments(const std::string& text)
{
    std::string out = text;
    const size_t n = text.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t t = from; t < to && t < n; ++t)
            if (out[t] != '\n')
                out[t] = ' ';
    };
    for (size_t i = 0; i < n;)
    {
        const char c = text[i];
        if (text.compare(i, 2, "//") == 0)
        {
            const size_t end = std::min(text.find('\n', i), n);
            blank(i, end);
            i = end;
        }
        else if (text.compare(i, 2, "/*") == 0)
        {
            const size_t close = text.find("*/", i + 2);
            const size_t end = close == std::string::npos ? n : close + 2;
            blank(i, end);
            i = end;
        }
        else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                 (i == 0 || ! (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_')))
        {
            const size_t open = std::min(text.find('(', i), n);
            const std::string delimiter = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t close = text.find(delimiter, open);
            const size_t end = close == std::string::npos ? n : close + delimiter.size();
            blank(i, end);
            i = end;
        }
        else if (c == '"' || (c == '\'' && ! (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])))))
        {
            size_t k = i + 1;
            while (k < n && text[k] != c && text[k] != '\n')
                k += text[k] == '\\' ? 2 : 1;
            i = k + 1;
        }
        else
            ++i;
    }
    return out;
}

// CMake text with its comments blanked ("#" to the line's end, "#[[ ]]"
// blocks), line breaks kept; quoted and bracket arguments stay.
std::string withoutCMakeComments(const std::string& text)
{
    std::string out = text;
    const size_t n = text.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t t = from; t < to && t < n; ++t)
            if (out[t] != '\n')
                out[t] = ' ';
    };
    // The end of a bracket "[==[" opening at `at`, or npos when none opens there.
    auto bracketClose = [&](size_t at) -> std::pair<size_t, size_t> {
        size_t k = at + 1;
        while (k < n && text[k] == '=')
            ++k;
        if (at >= n || text[at] != '[' || k >= n || text[k] != '[')
            return {std::string::npos, 0};
        const std::string closing = "]" + std::string(k - at - 1, '=') + "]";
        return {text.find(closing, k + 1), closing.size()};
    };
    for (size_t i = 0; i < n;)
    {
        const char c = text[i];
        if (c == '"')
        {
            size_t k = i + 1;
            while (k < n && text[k] != '"')
                k += text[k] == '\\' ? 2 : 1;
            i = k + 1;
        }
        else if (c == '#')
        {
            const auto [close, size] = bracketClose(i + 1);
            const bool block = i + 2 < n && text[i + 1] == '[' && (text[i + 2] == '[' || text[i + 2] == '=');
            const size_t end = block && close != std::string::npos ? close + size : std::min(text.find('\n', i), n);
            blank(i, end);
            i = end;
        }
        else if (c == '[')
        {
            const auto [close, size] = bracketClose(i);
            i = close == std::string::npos ? i + 1 : close + size;
        }
        else
            ++i;
    }
    return out;
}

// What the tree says a model is: each folder under models/ but models/tests
// (the tests every model runs, from a table of the models: it knows them
// all and is none of them), and each simulated unit of platform/unit that is
// a library of its own; and the targets their CMakeLists.txt (and those of
// builds/<model>/) define.
struct ModelNames
{
    std::set<std::string> models;
    std::set<std::string> targets;
    std::map<std::string, std::set<std::string>> targetsOf; // by model
};

// The names a model's own files must not use: every other model's.
ModelNames othersThan(const ModelNames& names, const std::string& model)
{
    ModelNames others;
    for (const auto& other : names.models)
        if (other != model)
        {
            others.models.insert(other);
            const auto found = names.targetsOf.find(other);
            if (found != names.targetsOf.end())
                others.targets.insert(found->second.begin(), found->second.end());
        }
    return others;
}

void addDefinedTargets(const fs::path& folder, std::set<std::string>& targets)
{
    static const std::regex definition{R"(\b(?:add_library|add_executable)\s*\(\s*([A-Za-z_][\w:.-]*))"};
    if (! fs::is_directory(folder))
        return;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        if (! entry.is_regular_file() || entry.path().filename() != "CMakeLists.txt")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = withoutCMakeComments(text.str());
        for (auto it = std::sregex_iterator(content.begin(), content.end(), definition); it != std::sregex_iterator();
             ++it)
            targets.insert((*it)[1].str());
    }
}

ModelNames modelNamesIn(const fs::path& root)
{
    ModelNames names;
    if (fs::is_directory(root / "models"))
        for (const auto& entry : fs::directory_iterator(root / "models"))
            if (entry.is_directory() && entry.path().filename() != "tests")
                names.models.insert(entry.path().filename().string());
    if (fs::is_directory(root / "platform/unit"))
        for (const auto& entry : fs::directory_iterator(root / "platform/unit"))
            if (entry.is_directory() && fs::exists(entry.path() / "CMakeLists.txt"))
                names.models.insert(entry.path().filename().string());
    for (const auto& model : names.models)
    {
        auto& targets = names.targetsOf[model];
        addDefinedTargets(root / "models" / model, targets);
        addDefinedTargets(root / "platform/unit" / model, targets);
        addDefinedTargets(root / "builds" / model, targets);
        names.targets.insert(targets.begin(), targets.end());
    }
    return names;
}

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where `word` stands in `line` with no name character on either side.
bool containsWord(const std::string& line, const std::string& word)
{
    for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1))
    {
        const bool before = at == 0 || ! isWordChar(line[at - 1]);
        const size_t after = at + word.size();
        if (before && (after >= line.size() || ! isWordChar(line[after])))
            return true;
    }
    return false;
}

enum class SourceKind
{
    Cpp,
    CMake
};

// What in one file knows a model of `names`: C++ that includes a header of
// models/ or of a model's simulated unit; CMake that names a model's library
// (linqora::<model>_..., linqora::unit_<model>, or a target a model's folder
// defines) or a path into a model's folders. Shared code may name no folder
// of models/ at all; a model's own files (anyModelFolder false) only none of
// the models in `names`.
std::vector<Finding> findModelUses(const std::string& text, SourceKind kind, const ModelNames& names,
                                   bool anyModelFolder = true)
{
    std::string alternatives;
    for (const auto& model : names.models)
        alternatives += (alternatives.empty() ? "" : "|") + model;
    if (alternatives.empty())
        alternatives = "(?!x)x";
    const std::string modelsFolder = anyModelFolder ? "models" : "models/(?:" + alternatives + ")";
    const std::regex include{R"(^\s*#\s*include\s*["<]((?:)" + modelsFolder + R"(|platform/unit/(?:)" +
                             alternatives + R"())/[^">]*)[">])"};
    const std::regex library{R"(\b(linqora(?:::|_)(?:unit_)?(?:)" + alternatives + R"()(?:_\w*)?\b))"};
    const std::regex path{R"(\b((?:)" + modelsFolder + (anyModelFolder ? "/" : R"(\b)") +
                          R"(|platform/unit/(?:)" + alternatives + R"()\b)[\w./${}-]*))"};
    const std::string code = kind == SourceKind::Cpp ? withoutCppComments(text) : withoutCMakeComments(text);
    std::vector<Finding> findings;
    std::istringstream lines(code);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        ++number;
        std::smatch match;
        if (kind == SourceKind::Cpp)
        {
            if (std::regex_search(line, match, include))
                findings.push_back({number, "includes " + match[1].str()});
            continue;
        }
        std::set<std::string> named;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), library); it != std::sregex_iterator(); ++it)
            named.insert((*it)[1].str());
        for (const auto& target : names.targets)
            if (containsWord(line, target))
                named.insert(target);
        for (const auto& name : named)
            findings.push_back({number, "links " + name});
        if (std::regex_search(line, match, path))
            findings.push_back({number, "names " + match[1].str()});
    }
    return findings;
}

TEST(SourceLayout, TheModelCheckSeesIncludesAndLinksOfAModel)
{
    const ModelNames names{{"pembrak", "kestrune"}, {"linqora_headless_pembrak"}};
    struct Case
    {
        SourceKind kind;
        const char* text;
        std::vector<int> lines; // of the findings, in order
    };
    const std::vector<Case> cases{
        {SourceKind::Cpp, "#include \"models/pembrak/model/Kit.h\"\n", {1}},
        {SourceKind::Cpp, "#pragma once\n\n#  include <models/kestrune/editor/Panel.h>\n", {3}},
        {SourceKind::Cpp, "#include \"platform/unit/pembrak/PembrakUnit.h\"\n", {1}},
        {SourceKind::Cpp, "#include \"platform/unit/UnitBehaviour.h\"\n#include \"editor/models/List.h\"\n", {}},
        {SourceKind::Cpp, "// #include \"models/pembrak/model/Kit.h\"\n", {}},
        {SourceKind::Cpp, "/* once:\n#include \"models/pembrak/model/Kit.h\"\n*/\n#include <string>\n", {}},
        {SourceKind::Cpp, "const char* t = \"#include \\\"models/pembrak/a.h\\\"\";\n", {}},
        {SourceKind::Cpp, "const char* t = R\"(\n#include \"models/pembrak/a.h\"\n)\";\n", {}},
        {SourceKind::Cpp, "int a = 1'000; /* \" */\n#include \"models/pembrak/a.h\" // why\n", {2}},
        {SourceKind::CMake, "target_link_libraries(x PUBLIC linqora::pembrak_model)\n", {1}},
        {SourceKind::CMake, "target_link_libraries(x\n  PRIVATE linqora_kestrune_editor linqora::unit_pembrak)\n",
         {2, 2}},
        {SourceKind::CMake, "target_link_libraries(x PRIVATE linqora::unit linqora::widgets linqora::pembrakish)\n",
         {}},
        {SourceKind::CMake,
         "# links linqora::pembrak_model\ntarget_link_libraries(x PRIVATE linqora::widgets) # linqora::unit_pembrak\n",
         {}},
        {SourceKind::CMake, "#[[\nlinqora::pembrak_model\n]]\n#[=[ linqora::pembrak_data ]=]\nset(a b)\n", {}},
        {SourceKind::CMake, "set(x \"a#b\" linqora::pembrak_data)\n", {1}},
        {SourceKind::CMake,
         "add_dependencies(t linqora_headless_pembrak)\nset(p \"$<TARGET_FILE:linqora_headless_pembrak>\")\n",
         {1, 2}},
        {SourceKind::CMake, "add_executable(t ${PROJECT_SOURCE_DIR}/models/pembrak/model/Tool.cpp)\n", {1}},
        {SourceKind::CMake, "target_include_directories(t PRIVATE ${PROJECT_SOURCE_DIR}/platform/unit/pembrak)\n", {1}},
        {SourceKind::CMake, "add_library(t STATIC testing/StandInPembrak.cpp platform/unit/Unit.cpp)\n", {}},
    };
    for (const auto& c : cases)
    {
        std::vector<int> lines;
        for (const auto& finding : findModelUses(c.text, c.kind, names))
            lines.push_back(finding.line);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(SourceLayout, AModelsOwnFilesMayNameItselfButNoOtherModel)
{
    ModelNames names{{"pembrak", "kestrune"}, {}, {{"pembrak", {"linqora_headless_pembrak"}}, {"kestrune", {}}}};
    const auto others = othersThan(names, "kestrune");
    EXPECT_EQ(others.models, (std::set<std::string>{"pembrak"}));
    EXPECT_EQ(others.targets, (std::set<std::string>{"linqora_headless_pembrak"}));
    struct Case
    {
        SourceKind kind;
        const char* text;
        size_t findings;
    };
    const std::vector<Case> cases{
        {SourceKind::Cpp, "#include \"models/kestrune/model/data/Table.h\"\n", 0},
        {SourceKind::Cpp, "#include \"models/pembrak/model/data/Kit.h\"\n", 1},
        {SourceKind::Cpp, "#include \"platform/unit/pembrak/PembrakUnit.h\"\n", 1},
        {SourceKind::Cpp, "#include \"editor/core/MachineDataObject.h\"\n", 0},
        {SourceKind::CMake, "target_link_libraries(x PUBLIC linqora::kestrune_data linqora::foundation)\n", 0},
        {SourceKind::CMake, "target_link_libraries(x PUBLIC linqora::pembrak_data)\n", 1},
        {SourceKind::CMake, "add_dependencies(x linqora_headless_pembrak)\n", 1},
        {SourceKind::CMake, "set(p ${PROJECT_SOURCE_DIR}/models/kestrune/model/data/seeds)\n", 0},
        {SourceKind::CMake, "set(p ${PROJECT_SOURCE_DIR}/models/pembrak/model/data/seeds)\n", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findModelUses(c.text, c.kind, others, false).size(), c.findings) << c.text;
}

TEST(SourceLayout, TheModelsAreTheTreesModelFolders)
{
    const fs::path root = fs::temp_directory_path() / "layout-tree";
    fs::create_directories(root / "models/alpha/editor");
    fs::create_directories(root / "platform/unit/beta");
    fs::create_directories(root / "platform/unit/tests/fuzz");
    fs::create_directories(root / "builds/alpha");
    fs::create_directories(root / "models/tests");
    std::ofstream(root / "models/tests/CMakeLists.txt") << "add_executable(models_suite_tests S.cpp)\n";
    std::ofstream(root / "models/alpha/editor/CMakeLists.txt")
        << "add_library(linqora_alpha_editor STATIC A.cpp)\n"
           "add_library(linqora::alpha_editor ALIAS linqora_alpha_editor)\n"
           "# add_library(linqora_alpha_gone STATIC G.cpp), before the split\n";
    std::ofstream(root / "platform/unit/beta/CMakeLists.txt") << "add_library(linqora_unit_beta STATIC B.cpp)\n";
    std::ofstream(root / "platform/unit/tests/fuzz/CMakeLists.txt") << "add_executable(unit_fuzz F.cpp)\n";
    std::ofstream(root / "builds/alpha/CMakeLists.txt") << "add_executable( alpha_tool T.cpp)\n";
    const auto names = modelNamesIn(root);
    EXPECT_EQ(names.models, (std::set<std::string>{"alpha", "beta"}));
    EXPECT_EQ(names.targets, (std::set<std::string>{"linqora_alpha_editor", "linqora::alpha_editor",
                                                    "linqora_unit_beta", "alpha_tool"}));
    fs::remove_all(root);
}

// Every C++ and CMake file under `folder` but those `skip` names (paths
// relative to `root`), each finding of `names` in it that `allowed` does not
// take added to `report`; answers the number of files read.
template <typename Skip, typename Allowed>
size_t reportModelUses(const fs::path& root, const fs::path& folder, const ModelNames& names, bool anyModelFolder,
                       Skip&& skip, Allowed&& allowed, std::ostringstream& report)
{
    static const std::set<std::string> kCppExtensions{".h", ".hpp", ".cpp", ".cc", ".c", ".inc", ".mm"};
    std::vector<fs::path> paths;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it)
    {
        const std::string relative = fs::relative(it->path(), root).generic_string();
        if (skip(relative))
        {
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file())
            paths.push_back(it->path());
    }
    std::sort(paths.begin(), paths.end());
    size_t files = 0;
    for (const auto& file : paths)
    {
        const bool cmake = file.filename() == "CMakeLists.txt" || file.extension() == ".cmake";
        if (! cmake && kCppExtensions.count(file.extension().string()) == 0)
            continue;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        const auto kind = cmake ? SourceKind::CMake : SourceKind::Cpp;
        for (const auto& finding : findModelUses(text.str(), kind, names, anyModelFolder))
            if (! allowed(finding.what))
                report << fs::relative(file, root).generic_string() << ":" << finding.line << ": " << finding.what
                       << "\n";
    }
    return files;
}

// What of platform/ may know the models: each model's simulated unit in
// platform/unit/<model>, and the programs that install every model's unit,
// the driver host's main and the units' fuzz target, with their CMake files.
bool platformMayKnowModels(const std::string& relative, const ModelNames& names)
{
    static const std::set<std::string> kEveryModelsUnits{"platform/driverhost/DriverHostMain.cpp",
                                                         "platform/driverhost/CMakeLists.txt",
                                                         "platform/unit/tests/fuzz"};
    if (kEveryModelsUnits.count(relative) != 0)
        return true;
    const std::string units = "platform/unit/";
    if (relative.compare(0, units.size(), units) != 0)
        return false;
    const std::string rest = relative.substr(units.size());
    return names.models.count(rest.substr(0, rest.find('/'))) != 0;
}

TEST(SourceLayout, SharedCodeKnowsNoModel)
{
    const fs::path root{LINQORA_SOURCE_DIR};
    ASSERT_TRUE(fs::exists(root / "CMakeLists.txt")) << root;
    const auto names = modelNamesIn(root);
    ASSERT_FALSE(names.models.empty()) << "no folder under models/";
    std::ostringstream report;
    size_t files = 0;
    const auto nothing = [](const std::string&) { return false; };
    for (const auto& folder : kSharedFolders)
    {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        files += reportModelUses(root, root / folder, names, true, nothing, nothing, report);
    }
    files += reportModelUses(
        root, root / "platform", names, true,
        [&](const std::string& relative) { return platformMayKnowModels(relative, names); }, nothing, report);
    // builds/: the folders of the deliverables' shared checks know no model;
    // builds/<model> is its model's (NoModelKnowsAnotherModel), and the
    // Halvern, the Brennic under another name, knows the Brennic alone.
    for (const auto& entry : fs::directory_iterator(root / "builds"))
    {
        const auto name = entry.path().filename().string();
        if (! entry.is_directory() || names.models.count(name) != 0)
            continue;
        if (name == "halvern")
            files += reportModelUses(root, entry.path(), othersThan(names, "brennic"), false, nothing, nothing, report);
        else
            files += reportModelUses(root, entry.path(), names, true, nothing, nothing, report);
    }
    EXPECT_GT(files, 0u);
    EXPECT_TRUE(report.str().empty()) << "shared code knows a model (models/, platform/unit/<model> and "
                                         "builds/<model> may use the shared libraries, never the other way):\n"
                                      << report.str();
}

// One model's code never reaches into another's: what two models share
// lives in a shared library.
// The uses of another model that are by design:
// - the keys both models know are the first model's constants, so a later
//   model's data library links the earlier ones' and includes their key
//   headers (the Brennic the Pembrak's; the FM models every model's that
//   first had a key of theirs), and nothing else of them;
// - the FM models take the second generation's value texts from the
//   Quillon II's data library, its data-object base, modulation sources and
//   realtime helpers from its common library, and the FM editors its
//   parameter adapters;
// - the Marrowin II is the Marrowin's second generation: its vocabulary
//   builds on the Marrowin's; its stored records take the Quillon II's MIDI
//   setup and effect block records with their conversions, and its settings
//   go through the Quillon II's table-driven settings reader; its editor
//   draws with the Marrowin's FM pictures and binds through the Quillon II's
//   parameter adapters; its simulated unit's fuzz target compiles those of
//   their sources its data library links.
// A use ending in "/" opens that folder's headers.
struct AllowedModelUse
{
    std::string model;
    std::string what;
};
const std::vector<AllowedModelUse> kAllowedModelUses{
    {"brennic", "links linqora::pembrak_data"},
    {"brennic", "includes models/pembrak/model/data/ParameterIdentifiers.h"},

    {"marrowin", "links linqora::pembrak_data"},
    {"marrowin", "links linqora::brennic_data"},
    {"marrowin", "links linqora::quillon_data"},
    {"marrowin", "links linqora::quillon2_data"},
    {"marrowin", "includes models/pembrak/model/data/ParameterIdentifiers.h"},
    {"marrowin", "includes models/brennic/model/data/ParameterIdentifiers.h"},
    {"marrowin", "includes models/quillon/model/data/ParameterIdentifiers.h"},
    {"marrowin", "includes models/quillon2/model/data/ParameterIdentifiers.h"},
    {"marrowin", "includes models/quillon2/model/data/ValueFormatters.h"},
    {"marrowin", "names models/quillon2/model/data/ValueFormatters.cpp"},
    {"marrowin", "links linqora::quillon2_common"},
    {"marrowin", "includes models/quillon2/model/common/"},
    {"marrowin", "links linqora::quillon2_adapters"},
    {"marrowin", "includes models/quillon2/editor/adapters/"},

    {"marrowin2", "links linqora::pembrak_data"},
    {"marrowin2", "links linqora::torvasse_data"},
    {"marrowin2", "links linqora::brennic_data"},
    {"marrowin2", "links linqora::quillon_data"},
    {"marrowin2", "links linqora::quillon2_data"},
    {"marrowin2", "links linqora::marrowin_data"},
    {"marrowin2", "includes models/pembrak/model/data/ParameterIdentifiers.h"},
    {"marrowin2", "includes models/torvasse/model/data/ParameterIdentifiers.h"},
    {"marrowin2", "includes models/brennic/model/data/ParameterIdentifiers.h"},
    {"marrowin2", "includes models/quillon/model/data/ParameterIdentifiers.h"},
    {"marrowin2", "includes models/quillon2/model/data/ParameterIdentifiers.h"},
    {"marrowin2", "includes models/quillon2/model/data/ValueFormatters.h"},
    {"marrowin2", "includes models/marrowin/model/data/"},
    {"marrowin2", "includes models/quillon2/model/data/StorageLayouts.h"},
    {"marrowin2", "includes models/quillon2/model/data/StorageByteOrder.h"},
    {"marrowin2", "includes models/quillon2/model/data/SettingsReader.h"},
    {"marrowin2", "names models/quillon2/model/data/StorageByteOrder.cpp"},
    {"marrowin2", "names models/quillon2/model/data/SettingsReader.cpp"},
    {"marrowin2", "links linqora::quillon2_adapters"},
    {"marrowin2", "includes models/quillon2/editor/adapters/"},
    {"marrowin2", "links linqora::marrowin_fm"},
    {"marrowin2", "includes models/marrowin/editor/fm/"},
    {"marrowin2", "names models/quillon2/model/data/ValueFormatters.cpp"},
    {"marrowin2", "names models/marrowin/model/data/ParameterTable.cpp"},
    {"marrowin2", "names models/marrowin/model/data/ValueFormatters.cpp"},
    {"marrowin2", "links linqora::quillon2_common"},
    {"marrowin2", "includes models/quillon2/model/common/"},
    {"marrowin2", "names models/quillon2/model/common/LqRealtimeStates.cpp"},
    {"marrowin2", "links linqora::quillon2_panels"},
    {"marrowin2", "includes models/quillon2/editor/panels/"},
    {"marrowin2", "links linqora::quillon_editor_common"},
    {"marrowin2", "includes models/quillon/editor/common/"},
};

bool isAllowedModelUse(const std::string& model, const std::string& what)
{
    for (const auto& allowed : kAllowedModelUses)
    {
        if (allowed.model != model)
            continue;
        const bool folder = ! allowed.what.empty() && allowed.what.back() == '/';
        if (folder ? what.compare(0, allowed.what.size(), allowed.what) == 0 : allowed.what == what)
            return true;
    }
    return false;
}

// Libraries that live in the folder of the model that first needed them but
// are built on shared code alone, so that every model with the same kind of
// unit may use them: the sample file system with its caches and records, the
// sampler editors' widgets and sample tables, the synth editors' graphs. They
// know no model, not even the one whose folder holds them.
struct SharedLibraryInModel
{
    std::string folder;
    std::string target; // without the linqora:: or linqora_ prefix
    // What its end-to-end tests use of the model whose unit they run
    // against; the library itself uses none of it.
    std::vector<std::string> testUses = {};
};
const std::vector<SharedLibraryInModel> kSharedLibrariesInModels{
    {"models/torvasse/model/shared", "torvasse_shared"},
    // The sampler editors' widgets and graphs (the knee graph, the pre/post
    // choice) and their sample slot and storage tables.
    {"models/torvasse/editor/widgets", "torvasse_widgets"},
    {"models/torvasse/editor/sampletables",
     "torvasse_sample_tables",
     {"links linqora::torvasse_processor", "includes models/torvasse/model/TorvasseAudioProcessor.h"}},
    // The synth editors' graphs and sliders: the chorus, reverb and CV
    // pictures and the cone slider.
    {"models/brennic/widgets", "brennic_widgets"},
    // The sampler editors' library menu, sample slot follower and sample
    // assignment frame; their tests, and the test support beside them, run
    // on the Quillon's processor.
    {"models/quillon/editor/common",
     "quillon_editor_common",
     {"links linqora::quillon_processor", "links linqora_quillon_editor_testsupport",
      "links linqora::quillon_editor_testsupport", "includes models/quillon/model/QuillonAudioProcessor.h",
      "includes models/quillon/model/KitDataObject.h", "includes models/quillon/model/data/ParameterIdentifiers.h"}},
    // The Solvenar family's identifier pool, value texts and record check
    // word, which the Solvenar +FX shares by design.
    {"models/solvenar/model/shared", "solvenar_model_shared"},
    // The family's data-object, plug-in state and processor bases, which
    // the Solvenar +FX builds on as well.
    {"models/solvenar/model/bases", "solvenar_model_bases"},
    // The value widgets, range functions and graphs that both Solvenar
    // editors draw with, on the family's data-object base.
    {"models/solvenar/editor/shared", "solvenar_editor_shared"},
};

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool usesSharedLibraryInModel(const std::string& what)
{
    for (const auto& library : kSharedLibrariesInModels)
        if (what == "links linqora::" + library.target || what == "links linqora_" + library.target
            || startsWith(what, "includes " + library.folder + "/") || what == "names " + library.folder
            || startsWith(what, "names " + library.folder + "/"))
            return true;
    return false;
}

TEST(SourceLayout, ASharedLibraryInAModelsFolderIsOpenToEveryModel)
{
    const std::pair<const char*, bool> cases[] = {
        {"links linqora::torvasse_shared", true},
        {"links linqora_torvasse_shared", true},
        {"includes models/torvasse/model/shared/SampleCaches.h", true},
        {"names models/torvasse/model/shared/tests", true},
        {"links linqora::torvasse_shared_extra", false},
        {"links linqora::torvasse_model", false},
        {"includes models/torvasse/model/SettingsDataObject.h", false},
        {"includes models/torvasse/model/sharedness/X.h", false},
    };
    for (const auto& [what, open] : cases)
        EXPECT_EQ(usesSharedLibraryInModel(what), open) << what;
}

TEST(SourceLayout, ASharedLibraryInAModelsFolderKnowsNoModel)
{
    const fs::path root{LINQORA_SOURCE_DIR};
    const auto names = modelNamesIn(root);
    static const std::set<std::string> kCppExtensions{".h", ".hpp", ".cpp", ".cc", ".c", ".inc", ".mm"};
    std::ostringstream report;
    for (const auto& library : kSharedLibrariesInModels)
    {
        ASSERT_TRUE(fs::is_directory(root / library.folder)) << library.folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / library.folder))
        {
            const auto& file = entry.path();
            const bool cmake = file.filename() == "CMakeLists.txt" || file.extension() == ".cmake";
            if (! entry.is_regular_file() || (! cmake && kCppExtensions.count(file.extension().string()) == 0))
                continue;
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            for (const auto& finding :
                 findModelUses(text.str(), cmake ? SourceKind::CMake : SourceKind::Cpp, names))
                if (! usesSharedLibraryInModel(finding.what)
                    && std::find(library.testUses.begin(), library.testUses.end(), finding.what)
                           == library.testUses.end())
                    report << fs::relative(file, root).generic_string() << ":" << finding.line << ": "
                           << finding.what << "\n";
        }
    }
    EXPECT_TRUE(report.str().empty()) << "a shared library in a model's folder knows a model:\n" << report.str();
}

TEST(SourceLayout, TheAllowedUseOfAnotherModelIsExactlyTheSharedKeys)
{
    struct Case
    {
        const char* model;
        const char* what;
        bool allowed;
    };
    const std::vector<Case> cases{
        {"brennic", "links linqora::pembrak_data", true},
        {"brennic", "includes models/pembrak/model/data/ParameterIdentifiers.h", true},
        {"brennic", "includes models/pembrak/model/data/ParameterTable.h", false},
        {"brennic", "links linqora::pembrak_model", false},
        {"torvasse", "links linqora::pembrak_data", false},
        {"torvasse", "includes models/pembrak/model/data/ParameterIdentifiers.h", false},
        // A folder opens its headers and nothing beside it.
        {"marrowin", "includes models/quillon2/model/common/SoundModulation.h", true},
        {"marrowin", "includes models/quillon2/model/KitDataObject.h", false},
        {"marrowin", "includes models/quillon2/model/commonplace.h", false},
        {"marrowin2", "includes models/marrowin/model/data/ParameterTable.h", true},
        {"marrowin2", "includes models/marrowin/model/KitDataObject.h", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAllowedModelUse(c.model, c.what), c.allowed) << c.model << ": " << c.what;
}

// The Solvenar +FX shares the Solvenar's vocabulary library and nothing else
// of it: its table, records, data objects and editor are its own.
TEST(SourceLayout, TheSolvenarFxTakesOnlyTheSolvenarsSharedLibrary)
{
    const std::pair<const char*, bool> cases[] = {
        {"links linqora::solvenar_model_shared", true},
        {"includes models/solvenar/model/shared/SolvenarIdentifiers.h", true},
        {"links linqora::solvenar_data", false},
        {"includes models/solvenar/model/data/ParameterTable.h", false},
        {"links linqora::solvenar_model", false},
        {"links linqora::solvenar_editor", false},
    };
    for (const auto& [what, open] : cases)
        EXPECT_EQ(isAllowedModelUse("solvenarfx", what) || usesSharedLibraryInModel(what), open) << what;
}

TEST(SourceLayout, NoModelKnowsAnotherModel)
{
    const fs::path root{LINQORA_SOURCE_DIR};
    const auto names = modelNamesIn(root);
    std::ostringstream report;
    const auto nothing = [](const std::string&) { return false; };
    for (const auto& model : names.models)
    {
        const auto others = othersThan(names, model);
        const auto allowed = [&](const std::string& what) {
            return isAllowedModelUse(model, what) || usesSharedLibraryInModel(what);
        };
        for (const auto& folder : {root / "models" / model, root / "platform/unit" / model, root / "builds" / model})
            if (fs::is_directory(folder))
                reportModelUses(root, folder, others, false, nothing, allowed, report);
    }
    EXPECT_TRUE(report.str().empty()) << "a model's code knows another model:\n" << report.str();
}

// Test support never ships. A product, any library or program of the tree
// but the tests', the tools' (the headless hosts, which tests and the
// benchmark drive) and the benchmarks', and every model's deliverables, links
// no test-support library, neither itself nor through a test's or a tool's
// target it links: a plug-in that carries a test's stand-in shows it where
// its own window belongs. Read from the CMakeLists.txt files alone.

// One argument of a CMake call as written (a quoted one whole), and where it
// starts.
struct CMakeArgument
{
    std::string text;
    size_t at;
};

// The arguments of every call of `command` in `code` (its comments blanked):
// up to the first closing parenthesis outside quotes, as the tree's target
// and link calls nest none.
std::vector<std::vector<CMakeArgument>> cmakeCalls(const std::string& code, const std::string& command)
{
    const std::regex call{"\\b" + command + R"(\s*\()"};
    std::vector<std::vector<CMakeArgument>> calls;
    const size_t n = code.size();
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it)
    {
        std::vector<CMakeArgument> arguments;
        size_t i = static_cast<size_t>(it->position() + it->length());
        while (i < n && code[i] != ')')
        {
            if (std::isspace(static_cast<unsigned char>(code[i])))
            {
                ++i;
                continue;
            }
            const size_t start = i;
            while (i < n && code[i] != ')' && ! std::isspace(static_cast<unsigned char>(code[i])))
            {
                if (code[i] == '"')
                    for (++i; i < n && code[i] != '"';)
                        i += code[i] == '\\' ? 2 : 1;
                ++i;
            }
            i = std::min(i, n);
            arguments.push_back({code.substr(start, i - start), start});
        }
        calls.push_back(std::move(arguments));
    }
    return calls;
}

// The tree's targets by where they are made, and what each links.
struct LinkTree
{
    struct Link
    {
        std::string file;
        int line;
        std::string target;
        std::string library;
    };
    // A target's folders: those of its CMakeLists.txt and of its first source.
    std::map<std::string, std::set<std::string>> folders;
    std::vector<Link> links;
};

// Throughout the tree linqora::<name> is the alias of linqora_<name>.
std::string targetName(const std::string& name)
{
    const std::string alias = "linqora::";
    return startsWith(name, alias) ? "linqora_" + name.substr(alias.size()) : name;
}

std::string deliverablesOf(const std::string& model)
{
    return model + " deliverables";
}

void addFolders(const fs::path& path, std::set<std::string>& folders)
{
    for (const auto& part : path)
        folders.insert(part.string());
}

// One CMakeLists.txt at `relative` (from the tree's root): its add_library
// and add_executable targets, its target_link_libraries, and a model's
// deliverables, which link the processor and libraries the call names.
void addCMakeLists(LinkTree& tree, const std::string& relative, const std::string& text)
{
    static const std::set<std::string> kTargetKinds{"STATIC", "SHARED",        "MODULE",           "INTERFACE", "OBJECT",
                                                    "WIN32",  "MACOSX_BUNDLE", "EXCLUDE_FROM_ALL", "IMPORTED",  "GLOBAL"};
    static const std::set<std::string> kLinkKeywords{"PUBLIC",      "PRIVATE",      "INTERFACE",
                                                     "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"};
    static const std::regex kKeyword{"[A-Z][A-Z0-9_]*"};
    const std::string code = withoutCMakeComments(text);
    const fs::path folder = fs::path(relative).parent_path();
    auto lineOf = [&](size_t at) { return 1 + static_cast<int>(std::count(code.begin(), code.begin() + at, '\n')); };
    for (const char* command : {"add_library", "add_executable"})
        for (const auto& arguments : cmakeCalls(code, command))
        {
            if (arguments.empty() || (arguments.size() > 1 && arguments[1].text == "ALIAS"))
                continue;
            auto& folders = tree.folders[targetName(arguments[0].text)];
            addFolders(folder, folders);
            for (size_t a = 1; a < arguments.size(); ++a)
                if (kTargetKinds.count(arguments[a].text) == 0)
                {
                    addFolders(fs::path(arguments[a].text).parent_path(), folders);
                    break;
                }
        }
    for (const auto& arguments : cmakeCalls(code, "target_link_libraries"))
        for (size_t a = 1; a < arguments.size(); ++a)
            if (kLinkKeywords.count(arguments[a].text) == 0 && arguments[a].text[0] != '$')
                tree.links.push_back({relative, lineOf(arguments[a].at), targetName(arguments[0].text),
                                      targetName(arguments[a].text)});
    for (const auto& arguments : cmakeCalls(code, "linqora_add_model_deliverables"))
    {
        if (arguments.empty())
            continue;
        const std::string deliverables = deliverablesOf(arguments[0].text);
        addFolders(folder, tree.folders[deliverables]);
        bool linked = false;
        for (size_t a = 1; a < arguments.size(); ++a)
        {
            const auto& word = arguments[a].text;
            if (std::regex_match(word, kKeyword))
                linked = word == "PROCESSOR" || word == "LIBRARIES";
            else if (linked && word[0] != '$')
                tree.links.push_back({relative, lineOf(arguments[a].at), deliverables, targetName(word)});
        }
    }
}

// Made in a folder of the tests' own: test support for any test that links it.
const std::set<std::string> kTestSupportFolders{"tests", "testing", "testsupport"};
// Made in any of these: no product.
const std::set<std::string> kNoProductFolders{"tests", "testing", "testsupport", "tools", "benchmarks", "headless",
                                              "fuzz"};

bool madeIn(const LinkTree& tree, const std::string& target, const std::set<std::string>& kinds)
{
    const auto found = tree.folders.find(target);
    if (found == tree.folders.end())
        return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const std::string& folder) { return kinds.count(folder) != 0; });
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The test frameworks, and the tree's libraries named or made as test support.
bool isTestSupport(const LinkTree& tree, const std::string& library)
{
    if (startsWith(library, "GTest::") || startsWith(library, "benchmark::"))
        return true;
    if (tree.folders.count(library) == 0)
        return false;
    return endsWith(library, "_testing") || endsWith(library, "_testsupport")
           || madeIn(tree, library, kTestSupportFolders);
}

bool isProduct(const LinkTree& tree, const std::string& target)
{
    return tree.folders.count(target) != 0 && ! isTestSupport(tree, target) && ! madeIn(tree, target, kNoProductFolders);
}

// How `library` brings test support to what links it ("a -> b_testing"), or
// nothing. A product it links is checked on its own.
std::string testSupportThrough(const LinkTree& tree, const std::string& library, std::set<std::string>& seen)
{
    if (isTestSupport(tree, library))
        return library;
    if (isProduct(tree, library) || ! seen.insert(library).second)
        return {};
    for (const auto& link : tree.links)
        if (link.target == library)
        {
            const auto through = testSupportThrough(tree, link.library, seen);
            if (! through.empty())
                return library + " -> " + through;
        }
    return {};
}

// "<file>:<line>: <product> links <library> [-> ... -> <test support>]".
std::vector<std::string> findProductsLinkingTestSupport(const LinkTree& tree)
{
    std::vector<std::string> findings;
    for (const auto& link : tree.links)
    {
        if (! isProduct(tree, link.target))
            continue;
        std::set<std::string> seen;
        const auto through = testSupportThrough(tree, link.library, seen);
        if (! through.empty())
            findings.push_back(link.file + ":" + std::to_string(link.line) + ": " + link.target + " links " + through);
    }
    return findings;
}

LinkTree linkTreeOf(const std::vector<std::pair<std::string, std::string>>& files)
{
    LinkTree tree;
    for (const auto& [relative, text] : files)
        addCMakeLists(tree, relative, text);
    return tree;
}

TEST(SourceLayout, TheLinkCheckSeesAProductThatLinksTestSupport)
{
    using Files = std::vector<std::pair<std::string, std::string>>;
    // What every case builds on: a product, a test-support library of each
    // kind, and a tool that links test support.
    const Files base{
        {"core/CMakeLists.txt",
         "add_library(linqora_core STATIC Core.cpp)\n"
         "add_library(linqora::core ALIAS linqora_core)\n"
         "add_library(linqora_core_testing STATIC testing/Fake.cpp)\n"
         "add_library(linqora_core_standin_testing STATIC testing/StandIn.cpp)\n"
         "add_library(linqora_core_counter STATIC tests/Counter.cpp)\n"
         "add_library(linqora_core_testsupport INTERFACE)\n"
         "add_library(linqora_core_headless STATIC tools/Headless.cpp)\n"
         "target_link_libraries(linqora_core_headless PUBLIC linqora::core PRIVATE linqora::core_testing)\n"
         "add_executable(linqora_core_tests tests/CoreTest.cpp)\n"
         "target_link_libraries(linqora_core_tests PRIVATE linqora::core_standin_testing GTest::gtest)\n"},
        {"core/testsupport/CMakeLists.txt", "add_library(linqora_core_rig INTERFACE)\n"},
        {"models/alpha/tools/CMakeLists.txt",
         "add_library(linqora_alpha_host STATIC Host.cpp)\n"
         "target_link_libraries(linqora_alpha_host PUBLIC linqora::core_headless)\n"},
    };
    struct Case
    {
        const char* file;
        const char* text;
        std::vector<std::string> findings;
    };
    const std::vector<Case> cases{
        {"models/alpha/CMakeLists.txt",
         "add_library(linqora_alpha_processor STATIC Processor.cpp)\n"
         "target_link_libraries(linqora_alpha_processor\n  PUBLIC linqora::core linqora::core_standin_testing)\n",
         {"models/alpha/CMakeLists.txt:3: linqora_alpha_processor links linqora_core_standin_testing"}},
        {"models/alpha/CMakeLists.txt",
         "add_library(linqora_alpha_processor STATIC)\n"
         "target_link_libraries(linqora_alpha_processor PRIVATE linqora_core_rig linqora::core_counter GTest::gmock)\n",
         {"models/alpha/CMakeLists.txt:2: linqora_alpha_processor links linqora_core_rig",
          "models/alpha/CMakeLists.txt:2: linqora_alpha_processor links linqora_core_counter",
          "models/alpha/CMakeLists.txt:2: linqora_alpha_processor links GTest::gmock"}},
        // Through a tool, and through a product only where that product links.
        {"models/alpha/editor/CMakeLists.txt",
         "add_library(linqora_alpha_editor STATIC Editor.cpp)\n"
         "target_link_libraries(linqora_alpha_editor PUBLIC linqora::alpha_host)\n"
         "add_executable(linqora_alpha_app App.cpp)\n"
         "target_link_libraries(linqora_alpha_app PRIVATE linqora::alpha_editor)\n",
         {"models/alpha/editor/CMakeLists.txt:2: linqora_alpha_editor links linqora_alpha_host -> "
          "linqora_core_headless -> linqora_core_testing"}},
        // A model's deliverables link what the call names as the processor
        // and the libraries, and nothing else of it.
        {"builds/alpha/CMakeLists.txt",
         "linqora_add_model_deliverables(Alpha\n  FILTER AlphaFilter.cpp\n  PROCESSOR linqora::core_testing\n"
         "  LIBRARIES linqora::core linqora::core_testsupport\n  NAMESPACE alpha\n  UNIT alpha_testing\n"
         "  SHOWS \"SIM SOUND 1\")\n",
         {"builds/alpha/CMakeLists.txt:3: Alpha deliverables links linqora_core_testing",
          "builds/alpha/CMakeLists.txt:4: Alpha deliverables links linqora_core_testsupport"}},
        {"builds/alpha/CMakeLists.txt",
         "linqora_add_model_deliverables(Alpha PROCESSOR linqora::core LIBRARIES linqora::core UNIT linqora_core_testing)\n",
         {}},
        // Tests, tools and test support link what they like.
        {"models/alpha/CMakeLists.txt",
         "add_library(linqora_alpha_testsupport INTERFACE)\n"
         "target_link_libraries(linqora_alpha_testsupport INTERFACE linqora::core_testing)\n"
         "add_executable(alpha_tests tests/AlphaTest.cpp)\n"
         "target_link_libraries(alpha_tests PRIVATE linqora::alpha_testsupport linqora::alpha_host)\n"
         "add_executable(linqora_bench_alpha benchmarks/AlphaBenchmark.cpp)\n"
         "target_link_libraries(linqora_bench_alpha PRIVATE linqora::core_testing)\n",
         {}},
        // Comments link nothing; a name that merely contains a test word is
        // no test support.
        {"models/alpha/CMakeLists.txt",
         "add_library(linqora_alpha_processor STATIC Processor.cpp)\n"
         "# target_link_libraries(linqora_alpha_processor PUBLIC linqora::core_testing)\n"
         "target_link_libraries(linqora_alpha_processor PUBLIC linqora::core) # linqora::core_testing\n"
         "#[[ target_link_libraries(linqora_alpha_processor PUBLIC linqora_core_rig) ]]\n"
         "add_library(linqora_testing_clock STATIC Clock.cpp)\n"
         "add_library(linqora_core_testing_free STATIC Free.cpp)\n"
         "target_link_libraries(linqora_alpha_processor PRIVATE linqora::testing_clock linqora::core_testing_free)\n",
         {}},
    };
    for (const auto& c : cases)
    {
        Files files = base;
        files.emplace_back(c.file, c.text);
        EXPECT_EQ(findProductsLinkingTestSupport(linkTreeOf(files)), c.findings) << c.text;
    }
}

TEST(SourceLayout, NoProductLinksTestSupport)
{
    const fs::path root{LINQORA_SOURCE_DIR};
    std::vector<std::pair<std::string, std::string>> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        // Not the hidden folders, nor a build tree inside the source tree.
        if (it->is_directory()
            && (it->path().filename().string()[0] == '.' || fs::exists(it->path() / "CMakeCache.txt")))
        {
            it.disable_recursion_pending();
            continue;
        }
        if (! it->is_regular_file() || it->path().filename() != "CMakeLists.txt")
            continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        files.emplace_back(fs::relative(it->path(), root).generic_string(), text.str());
    }
    std::sort(files.begin(), files.end());
    const auto tree = linkTreeOf(files);
    // The check sees the tree as it is: the editor core's test libraries as
    // test support, its headless run as a tool, its processor as a product.
    EXPECT_TRUE(isTestSupport(tree, "linqora_editor_core_testing"));
    EXPECT_TRUE(isTestSupport(tree, "linqora_editor_core_standin_testing"));
    EXPECT_TRUE(isTestSupport(tree, "linqora_editor_core_processor_testing"));
    EXPECT_TRUE(isTestSupport(tree, "linqora_editor_core_allocation_counter"));
    EXPECT_FALSE(isProduct(tree, "linqora_editor_core_headless"));
    EXPECT_TRUE(isProduct(tree, "linqora_editor_core_processor"));
    const auto deliverables = std::count_if(tree.folders.begin(), tree.folders.end(), [](const auto& target) {
        return endsWith(target.first, " deliverables");
    });
    EXPECT_GT(deliverables, 0);
    std::ostringstream report;
    for (const auto& finding : findProductsLinkingTestSupport(tree))
        report << finding << "\n";
    EXPECT_TRUE(report.str().empty()) << "a product links test support (only tests, tools and benchmarks may):\n"
                                      << report.str();
}
} // namespace
} // namespace linqora::testsupport
