// Every editor deliverable's identity at once: builds/identities holds the
// ten models' rows and the common lines exactly as the product table below
// has them, with the names formed from each model's name, and the built
// files carry them: build/bin holds each model's program, build/plugins
// holds each model's VST3 bundle and the VST of the models that have the form
// (and nothing else), each bundle's factory names its row's model, maker,
// version, category and class id, and each VST reports its row's plug-in
// code. Each row's plug-ins are opened in a case of their own, so each
// library's framework starts and ends once in its process.

#include "PluginFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace linqora::builds
{
namespace
{
namespace fs = std::filesystem;

constexpr const char* kCompany = "Vostrel";
constexpr const char* kVersion = "2.25.3";
constexpr const char* kManufacturerCode = "VOSL";
constexpr int kEffectCategory = 5;
const std::map<int, std::string> kCategories{
    {1, "Instrument|Drum|Synth|External|OnlyRT|NoOfflineProcess"},
    {2, "Instrument|Drum|Synth|Samples|External|OnlyRT|NoOfflineProcess"},
    {3, "Instrument|Synth|External|OnlyRT|NoOfflineProcess"},
    {4, "Instrument|Drum|Samples|External|OnlyRT|NoOfflineProcess"},
    {kEffectCategory, "Fx|Distortion|Filter|EQ|External|OnlyRT|NoOfflineProcess"},
};

// A model's identity as the product table gives it.
struct Identity
{
    std::string name;
    std::string types;
    std::string pluginCode;
    int category;
    bool hasVst;
};

void PrintTo(const Identity& identity, std::ostream* out) { *out << identity.name; }

const Identity kTable[] = {
    {"Pembrak", "33", "PMBK", 1, true},          {"Torvasse", "8 20", "VOTV", 2, true},
    {"Brennic", "2 17", "VOBN", 3, true},        {"Halvern", "5", "VOHV", 3, true},
    {"Quillon", "14", "VOQL", 4, true},          {"Quillon II", "39", "VOQ2", 4, false},
    {"Marrowin", "24 30", "VOMR", 3, true},      {"Marrowin II", "42", "VOM2", 3, false},
    {"Solvenar", "11 27", "VOSV", 5, true},      {"Solvenar +FX", "36", "VOSF", 5, false},
};

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The file's lines that are not comments, each split at its bars.
std::vector<std::vector<std::string>> identityLines()
{
    std::vector<std::vector<std::string>> lines;
    std::ifstream in(LINQORA_IDENTITIES_FILE);
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '|');)
            fields.push_back(trimmed(field));
        lines.push_back(fields);
    }
    return lines;
}

// The value of a common line ("<key> | <value>"), empty without one.
std::string commonValue(const std::string& key)
{
    for (const auto& fields : identityLines())
        if (fields.size() == 2 && fields[0] == key)
            return fields[1];
    return {};
}

std::string barred(std::string words)
{
    for (auto& c : words)
        if (c == ' ')
            c = '|';
    return words;
}

fs::path bundleOf(const Identity& identity) { return fs::path(LINQORA_PLUGINS_DIR) / (identity.name + "_vst3.vst3"); }
fs::path vstOf(const Identity& identity) { return fs::path(LINQORA_PLUGINS_DIR) / (identity.name + ".so"); }
} // namespace

TEST(IdentityTable, TheCommonLinesGiveTheMakerTheVersionTheCodeAndTheFiveCategories)
{
    EXPECT_EQ(commonValue("company"), kCompany);
    EXPECT_EQ(commonValue("version"), kVersion);
    EXPECT_EQ(commonValue("manufacturer"), kManufacturerCode);
    for (const auto& [number, category] : kCategories)
        EXPECT_EQ(barred(commonValue("category " + std::to_string(number))), category) << "category " << number;
}

TEST(IdentityTable, ThePluginFolderHoldsEveryModelsBundleAndTheVstsOfTheModelsWithTheForm)
{
    std::set<std::string> expected;
    for (const auto& identity : kTable)
    {
        expected.insert(bundleOf(identity).filename().string());
        if (identity.hasVst)
            expected.insert(vstOf(identity).filename().string());
    }
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(LINQORA_PLUGINS_DIR))
        present.insert(entry.path().filename().string());
    EXPECT_EQ(present, expected);
}

class IdentityRow : public ::testing::TestWithParam<Identity>
{
};

TEST_P(IdentityRow, TheRowIsTheTablesWithTheNamesItFormsAndTheProgramExists)
{
    const auto& identity = GetParam();
    std::vector<std::string> row;
    for (const auto& fields : identityLines())
        if (fields.size() > 1 && fields[0] == "model" && fields[1] == identity.name)
        {
            ASSERT_TRUE(row.empty()) << "two rows for " << identity.name;
            row = fields;
        }
    const bool effect = identity.category == kEffectCategory;
    const std::vector<std::string> expected{
        "model",
        identity.name,
        identity.types,
        identity.pluginCode,
        std::to_string(identity.category),
        identity.hasVst ? "Standalone VST3 VST AAX" : "Standalone VST3 AAX",
        identity.name + " Standalone",
        std::string(kCompany) + " " + identity.name + " Linqora plugin",
        effect ? "-" : identity.name,
        effect ? "-" : identity.name + " Out",
    };
    EXPECT_EQ(row, expected);

    const auto program = fs::path(LINQORA_PROGRAMS_DIR) / identity.name;
    ASSERT_TRUE(fs::is_regular_file(program)) << program;
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
}

TEST_P(IdentityRow, TheBundleReportsTheRowsNameMakerVersionCategoryAndClassId)
{
    const auto& identity = GetParam();
    Vst3Module module(bundleOf(identity));
    ASSERT_NE(module.library.handle, nullptr) << module.path << ": " << dlerror();
    ASSERT_NE(module.factory, nullptr) << module.path;
    FactoryInfo factoryInfo{};
    module.factory->getFactoryInfo(&factoryInfo);
    EXPECT_STREQ(factoryInfo.vendor, kCompany);
    const auto classes = audioModuleClasses(module);
    ASSERT_EQ(classes.size(), 1u) << module.path;
    EXPECT_EQ(classes[0].name, identity.name);
    EXPECT_EQ(classes[0].vendor, std::string(kCompany));
    EXPECT_EQ(classes[0].version, std::string(kVersion));
    EXPECT_EQ(classes[0].subCategories, kCategories.at(identity.category));
    EXPECT_EQ(hex(classes[0].cid, 16), vst3ClassId(kManufacturerCode, identity.pluginCode));
    EXPECT_TRUE(module.exit());
}

TEST_P(IdentityRow, TheVstReportsTheRowsCodeWhereTheModelHasTheForm)
{
    const auto& identity = GetParam();
    if (! identity.hasVst)
    {
        EXPECT_FALSE(fs::exists(vstOf(identity))) << vstOf(identity);
        return;
    }
    Library library(vstOf(identity).c_str());
    ASSERT_NE(library.handle, nullptr) << vstOf(identity) << ": " << dlerror();
    AEffect* effect = openVst(library);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->uniqueID, fourCharacterCode(identity.pluginCode.c_str()));
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Models, IdentityRow, ::testing::ValuesIn(kTable),
                         [](const ::testing::TestParamInfo<Identity>& info) {
                             std::string name;
                             for (char c : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });
} // namespace linqora::builds
