#pragma once
// cairo_save on construction, cairo_restore when the scope ends, so an early return or a nested
// helper never leaves a clip, a transform or a source behind.
#include <cairo.h>

namespace art {

class SavedState {
  public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~SavedState() { cairo_restore(cr_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

  private:
    cairo_t* cr_;
};

}  // namespace art
