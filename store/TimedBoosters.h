#pragma once
// The timed booster list: comma-separated expiry instants (Unix seconds), each one use valid
// until then. Entries of 3 characters or fewer — including the empty ones removals leave — are
// skipped by every reader; an entry counts while it has more than 60 seconds left.
#include <string>
#include <vector>

namespace TimedBoosters {
std::vector<std::string> Split(const std::string& list);
std::string Join(const std::vector<std::string>& entries);
/// True when the entry is a real instant with more than 60 seconds left at `now`.
bool Usable(const std::string& entry, long long now);
/// True when the entry is a real instant with no time left.
bool Expired(const std::string& entry, long long now);
int CountUsable(const std::string& list, long long now);
/// Removes exactly the first usable entry; false when there is none.
bool RemoveFirstUsable(std::string& list, long long now);
/// Removes exactly the first expired entry; false when there is none.
bool RemoveFirstExpired(std::string& list, long long now);
}  // namespace TimedBoosters
