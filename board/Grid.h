#pragma once
// Grid: a second view of the board's cells — free or blocked — for the flying elf's path search, and
// the elf's flight along the path found: the elf and its shadow follow the waypoints cell by cell,
// and the camera comes after them.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class Grid : public hx::Component {
  public:
    struct NodeItem {
        bool isWall = false;
        hx::Vec3 pos;      ///< (row, col, -0.25)
        int x = 0, y = 0;  ///< row, col
        int gCost = 0, hCost = 0;
        NodeItem* parent = nullptr;
        int fCost() const { return gCost + hCost; }
    };

    static inline Grid* action = nullptr;
    static inline int Tx = 0, Ty = 0, TCount = 0, iPosIndex = 0;
    static inline std::vector<hx::Vec3> Twaypoints;

    std::vector<NodeItem> grid;  ///< [row * h + col]
    int w = 150, h = 11;
    hx::Ref<hx::GameObject> objS, obj;

    void Awake() override;
    void OnDestroy() override {
        if (action == this) action = nullptr;
    }
    /// Rebuilds the walls from the board; true when no cell changed (or there was no grid before).
    bool IEUpdate();
    NodeItem* getItemS(int x, int y);
    /// Neighbours in range: the row above first, then the same row, then the row below.
    std::vector<NodeItem*> getNeibourhood(const NodeItem& node);
    /// Turns the nodes of a path into the waypoints of the next flight (in test mode only answers
    /// whether there is a path).
    bool updatePath(const std::vector<NodeItem*>& nodes, bool btest);

    // ---- the flight ----
    /// Seconds per waypoint of the elf and of its shadow.
    static constexpr float kStepTime = 0.11f, kShadowStepTime = 0.1099f;
    /// The waypoints' height over the cells (the HUD's marker QiuPos).
    static constexpr float kQiuPosY = 0;
    void FlyGrid();
    /// The flight has ended: the elf rests in its new cell, or escapes at row 0.
    void ResUpdate();
    hx::Routine IEupMove(float t);
    void Update() override;
    bool flying = false;
};
