#pragma once
// ReadyGoUI: the "Ready? Go!" banner that opens when the board's opening pan has finished. It closes
// after 5 s or at a tap; play starts when it closes.
#include "engine/GameObject.h"

class ReadyGoUI : public hx::Component {
public:
    static inline ReadyGoUI* panel = nullptr;
    static constexpr float kShowSeconds = 5.0f;

    float openedAt = 0;
    bool closeRequested = false;

    /// Builds the banner under the canvas and shows it.
    static ReadyGoUI* Open(hx::GameObject* canvas);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    /// Closes at once: play may start.
    void Close();

private:
    bool closed_ = false;
};
