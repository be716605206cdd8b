/*
 * Searches the walkability grid for the elf's way and starts the flight along it. FindingPath runs
 * A* over Grid's nodes, writing costs and parent links into them; generatePath follows those links
 * back from the target and hands the ordered nodes to Grid::updatePath, which stores the waypoints
 * and raises bpath. MovePeople then turns a pending bpath into a flight. The grid must have been
 * filled by Grid::IEUpdate first, since an empty one ends the search at once.
 */
#include "board/FindPath.h"

#include <algorithm>
#include <cstdlib>

#include "board/BoardRecorder.h"
#include "board/BubbleObj.h"
#include "board/BubbleSpawner.h"
#include "board/LevelManager.h"
#include "board/PassLevel.h"
#include "engine/Skeleton.h"

void FindPath::Awake() {
    action = this;
    bpath = false;
    bpath2 = false;
}

void FindPath::OnDestroy() {
    if (action == this) action = nullptr;
}

// The shorter of the two differences is covered diagonally and the rest straight: from (5, 3) to
// (2, 4) the differences are 3 and 1, giving 14 * 1 + 10 * 2 = 34.
int FindPath::getDistanceNodes(const Grid::NodeItem& a, const Grid::NodeItem& b) {
    const int dr = std::abs(a.x - b.x), dc = std::abs(a.y - b.y);
    const int lo = std::min(dr, dc), hi = std::max(dr, dc);
    return 14 * lo + 10 * (hi - lo);
}

bool FindPath::FindingPath(int x, int y, int xx, int yy, bool btest) {
    lastExpanded = 0;
    if (!LevelManager::Instance()->bflylevel) return false;
    Grid* g = grid.get();
    if (!g) g = Grid::action;
    if (!g || g->grid.empty()) return false;
    Grid::NodeItem* start = g->getItemS(x, y);
    Grid::NodeItem* end = g->getItemS(xx, yy);
    if (!start || !end) return false;
    // Open and closed are marked per search, so the nodes need no clearing between searches.
    const size_t n = g->grid.size();
    if (openMark_.size() != n) {
        openMark_.assign(n, 0);
        closedMark_.assign(n, 0);
        generation_ = 0;
    }
    // Zero is the value of an unmarked cell, so when the counter wraps round to it the marks are
    // wiped and counting restarts at 1; otherwise stale marks could match a later search.
    if (++generation_ == 0) {
        std::fill(openMark_.begin(), openMark_.end(), 0);
        std::fill(closedMark_.begin(), closedMark_.end(), 0);
        generation_ = 1;
    }
    auto index = [g](const Grid::NodeItem* node) { return static_cast<size_t>(node->x * g->h + node->y); };
    start->gCost = 0;
    start->hCost = getDistanceNodes(*start, *end);
    start->parent = nullptr;
    std::vector<Grid::NodeItem*> open{start};
    openMark_[index(start)] = generation_;
    while (!open.empty()) {
        // The first node, replaced by any later one that costs no more in all and is nearer the end.
        size_t at = 0;
        for (size_t k = 1; k < open.size(); ++k)
            if (open[k]->fCost() <= open[at]->fCost() && open[k]->hCost < open[at]->hCost) at = k;
        Grid::NodeItem* cur = open[at];
        open.erase(open.begin() + static_cast<long>(at));
        openMark_[index(cur)] = 0;
        closedMark_[index(cur)] = generation_;
        ++lastExpanded;
        if (cur == end) return generatePath(start, end, btest);
        for (Grid::NodeItem* nb : g->getNeibourhood(*cur)) {
            if (nb->isWall || closedMark_[index(nb)] == generation_) continue;
            const int gCost = cur->gCost + getDistanceNodes(*cur, *nb);
            const bool isOpen = openMark_[index(nb)] == generation_;
            // Costs left by an earlier search are still in the nodes, so a node that is not open
            // takes the new values whatever its old gCost says.
            if (gCost < nb->gCost || !isOpen) {
                nb->gCost = gCost;
                nb->hCost = getDistanceNodes(*nb, *end);
                nb->parent = cur;
                if (!isOpen) {
                    open.push_back(nb);
                    openMark_[index(nb)] = generation_;
                }
            }
        }
    }
    if (!btest) BoardRecorder::Event("elf: no path to " + std::to_string(xx) + "," + std::to_string(yy));
    return false;
}

// The start cell is left out, so the first entry is the first step; when start and end are the
// same cell the list is empty and updatePath answers false.
bool FindPath::generatePath(Grid::NodeItem* start, Grid::NodeItem* end, bool btest) {
    std::vector<Grid::NodeItem*> path;
    for (Grid::NodeItem* cur = end; cur && cur != start; cur = cur->parent) path.push_back(cur);
    std::reverse(path.begin(), path.end());
    Grid* g = grid.get();
    if (!g) g = Grid::action;
    return g ? g->updatePath(path, btest) : false;
}

void FindPath::MovePeople() {
    if (!bpath || PassLevel::bWin || bpath2) return;
    auto* board = BubbleSpawner::Instance;
    BubbleObj* elf = board ? board->BubbleFlyObj.get() : nullptr;
    Grid* g = grid.get();
    if (!g) g = Grid::action;
    if (!elf || !g) return;
    // Raised before the take-off animation, so a second call during the crouch returns at the
    // guard above.
    bpath2 = true;
    Grid::iPosIndex = 0;
    BoardRecorder::Event("elf flies to " + std::to_string(Grid::Tx) + "," + std::to_string(Grid::Ty));
    hx::SkeletonAnimation* sk =
        elf->fx_flyobj_ ? elf->fx_flyobj_->GetComponent<hx::SkeletonAnimation>() : nullptr;
    if (PassLevel::action) PassLevel::action->SwitchoverElfAni("elfin_ready", false);
    hx::Ref<Grid> ref(g);
    // Without this animation no completion would arrive to start the flight, and bpath2 would stay
    // set and block later ones.
    if (!sk || !sk->loaded() || !sk->HasAnimation("elfin_ready")) {
        g->FlyGrid();
        return;
    }
    // The flight starts when the elf has crouched and sprung up.
    sk->onComplete = [ref, sk](const std::string& animation) {
        if (animation != "elfin_ready") return;
        sk->onComplete = nullptr;
        if (PassLevel::action) PassLevel::action->SwitchoverElfAni("elfin_Fly", true);
        if (Grid* grid = ref.get()) grid->FlyGrid();
    };
}
