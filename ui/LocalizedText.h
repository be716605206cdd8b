#pragma once
// LocalizedText: keeps a text element showing its language key. It looks the key up when it
// starts and again whenever the language is settled or changed while it is on screen.
#include <string>

#include "engine/GameObject.h"
#include "engine/Render.h"

class LocalizedText : public hx::Component {
  public:
    std::string key;
    std::string levelid;
    bool isMaxFont = false;
    bool isLoginData = false;
    /// When > 0 the text stays on one line: a longer text gets a smaller font (titles on ribbons).
    float maxWidth = 0;

    /// Re-runs the lookup into the Text of this object.
    void Refresh();
    void Set(const std::string& newKey, const std::string& newLevelid = "");

    void Awake() override;
    void OnDestroy() override;

  private:
    int refreshId_ = 0;
};
