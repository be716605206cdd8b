// Every language key the game's code asks for has a text in every language. The keys are read
// from the sources: string literals passed to the lookups (GetLanguage, SetLanguageFont), to the
// interface kit's looked-up texts (Label, Title, BigButton, LocalizedText::Set) and key constants
// (names ending in "Key" given a literal).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "data/DataManager.h"
#include "i18n/LanguageType.h"

namespace {
namespace fs = std::filesystem;

struct Use {
    std::string key, file;
    bool login = false;
};

// Splits the argument list that starts at `open` (just after "(") at its top-level commas.
std::vector<std::string> Arguments(const std::string& src, size_t open) {
    std::vector<std::string> args;
    std::string cur;
    int depth = 0;
    bool inString = false;
    for (size_t i = open; i < src.size(); ++i) {
        const char c = src[i];
        if (inString) {
            cur += c;
            if (c == '\\' && i + 1 < src.size())
                cur += src[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') {
            if (depth-- == 0) {
                args.push_back(cur);
                return args;
            }
        }
        if (c == ',' && depth == 0) {
            args.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    return args;
}

// The key when the argument is exactly one string literal (a key built at run time is skipped).
std::optional<std::string> Literal(std::string a) {
    static const std::regex lit(R"re(^\s*"([A-Za-z0-9_]+)"\s*$)re");
    std::smatch m;
    if (std::regex_match(a, m, lit)) return m[1].str();
    return std::nullopt;
}

std::vector<Use> ScanSources() {
    // Which argument of each call is a language key.
    const std::map<std::string, size_t> calls = {{"GetLanguage", 0}, {"SetLanguageFont", 0}, {"Label", 2},
                                                 {"Title", 1},       {"BigButton", 2},       {"Set", 0}};
    static const std::regex call(
        R"(\b(GetLanguage|SetLanguageFont|Label|Title|BigButton|loc->Set|Set)\s*\()");
    static const std::regex constant(R"re(\b\w*Key\s*=\s*"([A-Za-z0-9_]+)")re");
    std::vector<Use> uses;
    const fs::path root = fs::path(HEXPOP_TEST_DIR) / "..";
    for (const char* room :
         {"frame", "store", "data", "i18n", "ui", "audio", "board", "hud", "map", "rewards"}) {
        if (!fs::exists(root / room)) continue;
        for (auto& e : fs::recursive_directory_iterator(root / room)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string src = ss.str();
            const std::string file = fs::relative(e.path(), root).string();
            for (auto it = std::sregex_iterator(src.begin(), src.end(), call); it != std::sregex_iterator();
                 ++it) {
                std::string name = (*it)[1].str();
                if (name == "loc->Set") name = "Set";
                // Set(...) is only a key for LocalizedText; the kit calls it through "loc->".
                if (name == "Set" && (*it)[1].str() != "loc->Set") continue;
                const auto args = Arguments(src, static_cast<size_t>(it->position() + it->length()));
                const size_t at = calls.at(name);
                if (at >= args.size()) continue;
                if (auto key = Literal(args[at])) {
                    const bool login = name == "SetLanguageFont" && args.size() >= 5 &&
                                       args[4].find("true") != std::string::npos;
                    uses.push_back({*key, file, login});
                }
            }
            for (auto it = std::sregex_iterator(src.begin(), src.end(), constant);
                 it != std::sregex_iterator(); ++it)
                uses.push_back({(*it)[1].str(), file, false});
        }
    }
    return uses;
}
}  // namespace

TEST(LanguageKeys, EveryKeyTheCodeAsksForHasATextInEveryLanguage) {
    DataTable main, login;
    auto a = DataManager::LoadData("", "Language", false, "", main);
    auto b = DataManager::LoadData("", "LanguageLogin", false, "", login);
    ASSERT_TRUE(a.ok) << a.error;
    ASSERT_TRUE(b.ok) << b.error;

    const auto uses = ScanSources();
    std::set<std::string> found;
    for (auto& u : uses) found.insert(u.key);
    // The scan itself must see the keys it is meant to see.
    for (const char* k : {"SetUILanguage", "SettingsBtn5", "Login_Play", "QuitUITitle", "CommonOK"})
        EXPECT_TRUE(found.count(k)) << "the scan missed " << k;

    for (auto& u : uses) {
        const DataTable& t = u.login ? login : main;
        const DataRow* row = t.Find(u.key);
        if (!row) {
            ADD_FAILURE() << u.file << " asks for \"" << u.key << "\", which table " << t.name << " lacks";
            continue;
        }
        for (int i = 0; i < kLanguageCount; ++i) {
            const std::string& column = LanguageColumn(static_cast<LanguageType>(i));
            EXPECT_FALSE(row->Get(column).empty())
                << u.file << ": \"" << u.key << "\" has no " << column << " text in " << t.name;
        }
    }
}
