#pragma once
// The columns of the "Bubble" table that the board reads, parsed once per table so that hot paths
// (group search, landing march, camera pass) never parse text.
#include <string>

struct BubbleKind {
    int type = 0;        ///< 1..5 colours (match by type), 6+ non-colour kinds
    int img = 0;         ///< 1-based index into the bubble picture list
    int attributes = 0;  ///< special-power code
    int shape = 0;       ///< 2 = multi-cell bubble
    int belf = 0;        ///< 1 small elf, 2 big elf, 3 boss figure
    int down = 0;        ///< 1 = a detached bubble pops in place instead of falling
    bool known = false;  ///< the key has a row in the table
    /// What is wrong with the row ("" when nothing): a column that is not a number, or an
    /// "attributes" code the game has no power for.
    std::string fault;
};

class BubbleKinds {
  public:
    /// "attributes" codes the game knows: 0..32 (several of them do nothing) and the elves 100, 101.
    static bool KnownAttributes(int code) { return (code >= 0 && code <= 32) || code == 100 || code == 101; }
    /// The kinds the boosters and buckets turn a shot into: every level needs them in the table.
    static constexpr const char* kFixedKeys[] = {"BB", "JZ", "JL", "M", "L", "O", "N"};
    /// The kind of a key; an unknown key reads as all zeros (and is logged once).
    static const BubbleKind& Get(const std::string& key);
    /// Whether the table has the key (asking logs nothing).
    static bool Has(const std::string& key);
    /// Forget the cache (the table was reloaded).
    static void Reset();
};
