#pragma once
// BoardRecorder: what a shot did, for the headless runner and the tests — where the shot landed,
// which bubbles popped and which fell, in order. Recording is off unless someone reads it.
#include <vector>

#include "board/BUBBLEDATA.h"

class BoardRecorder {
  public:
    static inline bool enabled = false;
    static inline std::vector<BUBBLEDATA> popped, fell, landed;

    static void Popped(const BUBBLEDATA& d) {
        if (enabled) popped.push_back(d);
    }
    static void Fell(const BUBBLEDATA& d) {
        if (enabled) fell.push_back(d);
    }
    static void Landed(const BUBBLEDATA& d) {
        if (enabled) landed.push_back(d);
    }
    static void Clear() {
        popped.clear();
        fell.clear();
        landed.clear();
    }
};
