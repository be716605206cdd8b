/*
 * Reads and edits the comma-separated list of expiry instants. Split and Join convert between text
 * and entries, Instant decides what counts as a number, and the counting and removing functions
 * apply Usable or Expired to each entry in turn. The caller passes the time in and must store a
 * changed list itself.
 */
#include "store/TimedBoosters.h"

#include "data/DataTable.h"

namespace TimedBoosters {

// Empty pieces are kept: "5,,7" gives three entries and "" gives one. Join can thus rebuild the
// same text.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t p = list.find(',', start);
        out.push_back(list.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

std::string Join(const std::vector<std::string>& entries) {
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) out += ",";
        out += entries[i];
    }
    return out;
}

namespace {
// The whole entry must be a number: "1700x" fails because stoll stops early, and the catch covers
// text without digits and values out of range.
bool Instant(const std::string& e, long long& v) {
    if (e.size() <= 3) return false;
    try {
        size_t used = 0;
        v = std::stoll(e, &used);
        return used == e.size();
    } catch (...) {
        return false;
    }
}

bool RemoveFirst(std::string& list, long long now, bool (*pick)(const std::string&, long long)) {
    auto entries = Split(list);
    for (size_t i = 0; i < entries.size(); ++i)
        if (pick(entries[i], now)) {
            // Only this entry goes; an empty neighbour left by earlier removals stays as it is.
            entries.erase(entries.begin() + static_cast<long>(i));
            list = Join(entries);
            return true;
        }
    return false;
}
}  // namespace

bool Usable(const std::string& entry, long long now) {
    long long v;
    // Instant must be tested first, since v has no value until it succeeds. With 1 to 60 seconds
    // left an entry is neither usable nor expired.
    return Instant(entry, v) && v - now > 60;
}

bool Expired(const std::string& entry, long long now) {
    long long v;
    return Instant(entry, v) && v - now <= 0;
}

int CountUsable(const std::string& list, long long now) {
    int n = 0;
    for (auto& e : Split(list))
        if (Usable(e, now)) ++n;
    return n;
}

bool RemoveFirstUsable(std::string& list, long long now) { return RemoveFirst(list, now, &Usable); }
bool RemoveFirstExpired(std::string& list, long long now) { return RemoveFirst(list, now, &Expired); }

}  // namespace TimedBoosters
