#pragma once
// FindPath: the flying elf's path search over the walkability grid. From the elf's cell it finds a
// way through the free cells to a target cell — straight steps cost 10, diagonal ones 14 — and turns
// the way into the waypoints of the elf's flight. A target that cannot be reached ends the search
// with no path (the open list always runs empty).
#include <vector>

#include "board/Grid.h"
#include "engine/GameObject.h"

class FindPath : public hx::Component {
  public:
    static inline FindPath* action = nullptr;
    /// A path has been found and the flight is pending or running.
    static inline bool bpath = false;
    /// The flight is running.
    static inline bool bpath2 = false;

    hx::Ref<Grid> grid;
    /// Nodes the last search took off the open list (for the benchmarks and the runner).
    int lastExpanded = 0;

    void Awake() override;
    void OnDestroy() override;

    static int getDistanceNodes(const Grid::NodeItem& a, const Grid::NodeItem& b);
    /// Path search from cell (x, y) to (xx, yy). With btest only asks whether a path exists; otherwise
    /// a path found is stored as the next flight (and the answer is false).
    bool FindingPath(int x, int y, int xx, int yy, bool btest);
    bool generatePath(Grid::NodeItem* start, Grid::NodeItem* end, bool btest);
    /// Starts the flight when a path is pending.
    void MovePeople();

  private:
    std::vector<unsigned> openMark_, closedMark_;
    unsigned generation_ = 0;
};
