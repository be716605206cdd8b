/*
 * Keeps a parsed copy of the bubble table and answers key lookups from it, so callers get numbers
 * instead of text. Has and Get both go through Find, which refills the copy when the table object
 * or its row count has changed. References to found rows point into that copy and end with the
 * next refill or Reset.
 */
#include "board/BubbleKind.h"

#include <optional>
#include <set>
#include <unordered_map>

#include "data/DataManager.h"
#include "engine/Log.h"

namespace {
struct Cache {
    const DataTable* table = nullptr;
    size_t rows = 0;
    std::unordered_map<std::string, BubbleKind> kinds;
    std::set<std::string> reported;
};
Cache& C() {
    static Cache c;
    return c;
}

void Rebuild(Cache& c, const DataTable& t) {
    c.kinds.clear();
    c.table = &t;
    c.rows = t.size();
    for (const auto& [key, row] : t) {
        if (key.empty()) continue;  // the empty line a file ends with
        BubbleKind k;
        auto column = [&](const char* name, int& out) {
            // A cell that is not a number is stored as 0, and only the first such column is kept
            // in the fault, so the row still loads and its message names one column.
            const std::optional<int> v = ParseInt(row.Get(name));
            out = v.value_or(0);
            if (!v && k.fault.empty())
                k.fault =
                    std::string("its \"") + name + "\" is \"" + row.Get(name) + "\", not a whole number";
        };
        column("type", k.type);
        column("img", k.img);
        column("attributes", k.attributes);
        column("shape", k.shape);
        column("belf", k.belf);
        column("down", k.down);
        if (k.fault.empty() && !BubbleKinds::KnownAttributes(k.attributes))
            k.fault =
                "its \"attributes\" code " + std::to_string(k.attributes) + " is no power the game knows";
        k.known = true;
        c.kinds.emplace(key, k);
    }
}
}  // namespace

namespace {
const BubbleKind* Find(const std::string& key) {
    Cache& c = C();
    const DataTable& t = DataManager::Instance()->dBubble;
    // An edit that keeps both the table object and its row count does not trigger a refill; Reset
    // clears the table pointer to force one.
    if (c.table != &t || c.rows != t.size()) Rebuild(c, t);
    auto it = c.kinds.find(key);
    return it == c.kinds.end() ? nullptr : &it->second;
}
}  // namespace

bool BubbleKinds::Has(const std::string& key) {
    return Find(key) != nullptr;
}

const BubbleKind& BubbleKinds::Get(const std::string& key) {
    static const BubbleKind unknown{};
    if (const BubbleKind* k = Find(key)) return *k;
    Cache& c = C();
    if (!key.empty() && c.reported.insert(key).second)
        hx::Log::Error("Data/Bubble: no row for the bubble key \"" + key + "\"");
    return unknown;
}

void BubbleKinds::Reset() {
    C().table = nullptr;
    C().kinds.clear();
    C().reported.clear();
}
