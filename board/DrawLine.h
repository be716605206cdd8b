#pragma once
// DrawLine: the dotted aiming guide. While the finger is down it marches the aimed ray from the ready
// slot, folds it at the walls, shows a dot every half unit up to the first bubble it would touch, and
// marks the cell the shot would take. DrawLine1 and DrawLine2 are the plainer guides of other scenes.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

class BubbleObj;

class DrawLine : public hx::Component {
  public:
    static constexpr int kDots = 30;

    hx::Ref<hx::GameObject> readyBubbleParent;
    hx::Ref<hx::GameObject> pointer;
    hx::Ref<hx::GameObject> tipPoint;
    std::vector<hx::Ref<hx::GameObject>> pointers;
    hx::Vec3 direction{};
    std::vector<hx::Ref<BubbleObj>> gameobj;
    hx::Vec3 endpos{};
    bool isDownAnim = false, isReadyAnim = false;
    int colorindex = -1;
    int index = 0;
    double time = -1;

    void Start() override;
    void Update() override;
    /// Dots shown now (tests read the guide through these).
    int VisibleDots() const;
    bool TipVisible() const;

  protected:
    struct Style {
        float aimOffsetX = 0;  ///< screen pixels added to the touch point
        float step = 0.1f;     ///< march step, world units
        int dotEvery = 5;      ///< steps between dots
        bool wallHits = true;  ///< 0.4, and 0.6 at the odd-row edges; otherwise hitDistance
        float hitDistance = 0.4f;
        float wallLimit = 4.5f - 0.32f + 0.6f;  ///< without the long guide the line stops past this |x|
        bool tip = true;
        bool panelStops = true;  ///< the elf path and a panel on top stop it (else the window flag does)
    };
    Style style;

  private:
    void HideAll();
    void Leave();
    void SetDot(int k, hx::Vec3 at);
};
