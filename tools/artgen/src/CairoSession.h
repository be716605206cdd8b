#pragma once
// Releases what Cairo and fontconfig keep for the whole process (font maps, toy font faces) when
// the program is done drawing, so leak checkers see a clean exit. Create one after the last
// picture is gone; nothing may draw text afterwards.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace art {

class CairoSession {
  public:
    CairoSession() = default;
    ~CairoSession() {
        cairo_debug_reset_static_data();
        FcFini();
    }
    CairoSession(const CairoSession&) = delete;
    CairoSession& operator=(const CairoSession&) = delete;
};

}  // namespace art
