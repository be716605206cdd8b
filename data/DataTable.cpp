/*
 * Turns text cells into numbers and stores table rows so they can be found by key while keeping
 * the order in which they were added. Lookups go from the key through index_ to a position in
 * rows_, then into the row's column map, and the numeric getters parse the cell text on every
 * call. Absent rows, columns or unreadable numbers end in an empty string or the caller's
 * fallback.
 */
#include "data/DataTable.h"

#include <cerrno>
#include <cstdlib>

namespace {
// The getters return references, so a missing cell needs a string that outlives the call.
const std::string kEmpty;

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}
}  // namespace

std::vector<std::string> SplitText(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t p = s.find(sep, start);
        if (p == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

std::optional<int> ParseInt(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(t.c_str(), &end, 10);
    // Requiring end to reach the last character rejects "12abc"; the explicit range check matters
    // where long is wider than 32 bits, so "3000000000" gives nullopt.
    if (errno != 0 || end != t.c_str() + t.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> ParseFloat(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return std::nullopt;
    return v;
}

const std::string& DataRow::Get(const std::string& column) const {
    auto it = values_.find(column);
    return it == values_.end() ? kEmpty : it->second;
}

int DataRow::GetInt(const std::string& column, int fallback) const {
    return ParseInt(Get(column)).value_or(fallback);
}

float DataRow::GetFloat(const std::string& column, float fallback) const {
    return ParseFloat(Get(column)).value_or(fallback);
}

const DataRow* DataTable::Find(const std::string& key) const {
    auto it = index_.find(key);
    // The pointer leads into rows_, so a later Add that makes the vector grow invalidates it.
    return it == index_.end() ? nullptr : &rows_[it->second].second;
}

const std::string& DataTable::Get(const std::string& key, const std::string& column) const {
    const DataRow* r = Find(key);
    return r ? r->Get(column) : kEmpty;
}

int DataTable::GetInt(const std::string& key, const std::string& column, int fallback) const {
    const DataRow* r = Find(key);
    return r ? r->GetInt(column, fallback) : fallback;
}

float DataTable::GetFloat(const std::string& key, const std::string& column, float fallback) const {
    const DataRow* r = Find(key);
    return r ? r->GetFloat(column, fallback) : fallback;
}

bool DataTable::Add(const std::string& key, DataRow row) {
    if (index_.count(key)) return false;
    // Taken before the append, size() is the position the new row will get: with 3 rows stored,
    // the key maps to 3.
    index_[key] = rows_.size();
    rows_.emplace_back(key, std::move(row));
    return true;
}
