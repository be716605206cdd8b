#pragma once
// BoardRecorder: what a shot did, for the headless runner and the tests — where the shot landed,
// which bubbles popped and which fell, the powers that ran with the cells they cleared, what the
// buckets caught and charged, and the screens the level asked for. Recording is off unless someone
// reads it.
#include <string>
#include <vector>

#include "board/BUBBLEDATA.h"

class BoardRecorder {
  public:
    struct Power {
        std::string name;  ///< "bomb", "fire", "lightning", "ice", "wood", "laser", "band3", "band4"
        BUBBLEDATA at;     ///< the bubble whose power it was
        std::vector<BUBBLEDATA> cleared;  ///< the bubbles it asked to go, in its order
    };
    struct Catch {
        int bucket = 0;
        int points = 0;
        std::string key;
    };
    struct Charge {
        int bucket = 0;
        int score = 0;  ///< the bucket's charge after the catch
        bool full = false;
    };

    static inline bool enabled = false;
    static inline std::vector<BUBBLEDATA> popped, fell, landed;
    static inline std::vector<Power> powers;
    static inline std::vector<Catch> catches;
    static inline std::vector<Charge> charges;
    static inline std::vector<std::string> events;  ///< bucket uses, boosters, elf moves, win steps
    /// Screens asked for (kept for the whole play, not cleared per action).
    static inline std::vector<std::string> screens;

    static void Popped(const BUBBLEDATA& d) {
        if (enabled) popped.push_back(d);
    }
    static void Fell(const BUBBLEDATA& d) {
        if (enabled) fell.push_back(d);
    }
    static void Landed(const BUBBLEDATA& d) {
        if (enabled) landed.push_back(d);
    }
    /// Starts the record of a power; the index is handed to Cleared.
    static int PowerRan(const std::string& name, const BUBBLEDATA& at) {
        if (!enabled) return -1;
        powers.push_back({name, at, {}});
        return static_cast<int>(powers.size()) - 1;
    }
    static void Cleared(int power, const BUBBLEDATA& d) {
        if (enabled && power >= 0 && power < static_cast<int>(powers.size()))
            powers[power].cleared.push_back(d);
    }
    static void Caught(int bucket, int points, const std::string& key) {
        if (enabled) catches.push_back({bucket, points, key});
    }
    static void Charged(int bucket, int score, bool full) {
        if (enabled) charges.push_back({bucket, score, full});
    }
    static void Event(const std::string& e) {
        if (enabled) events.push_back(e);
    }
    static void Screen(const std::string& s) {
        if (enabled) screens.push_back(s);
    }
    /// Forgets what the last action did (the screens asked for stay).
    static void Clear() {
        popped.clear();
        fell.clear();
        landed.clear();
        powers.clear();
        catches.clear();
        charges.clear();
        events.clear();
    }
    static void ClearAll() {
        Clear();
        screens.clear();
    }
};
