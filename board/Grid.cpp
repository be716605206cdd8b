#include "board/Grid.h"

#include "board/BubbleSpawner.h"

void Grid::Awake() {
    action = this;
    w = 150;
    h = 11;
    grid.clear();
}

bool Grid::IEUpdate() {
    std::vector<NodeItem> next(static_cast<size_t>(w) * h);
    auto* s = BubbleSpawner::Instance;
    bool same = true;
    for (int row = 0; row < w; ++row)
        for (int col = 0; col < h; ++col) {
            NodeItem& n = next[row * h + col];
            n.pos = {static_cast<float>(row), static_cast<float>(col), -0.25f};
            n.x = row;
            n.y = col;
            n.isWall = (row % 2 == 1 && col == h - 1) || (s && s->At(row, col) != nullptr);
            if (!grid.empty() && grid[row * h + col].isWall != n.isWall) same = false;
        }
    grid = std::move(next);
    return same;
}

Grid::NodeItem* Grid::getItemS(int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h || grid.empty()) return nullptr;
    return &grid[x * h + y];
}

std::vector<Grid::NodeItem*> Grid::getNeibourhood(const NodeItem& node) {
    std::vector<NodeItem*> out;
    const int r = node.x, c = node.y;
    const bool odd = r % 2 == 1;
    auto add = [&](int x, int y) {
        if (NodeItem* n = getItemS(x, y)) out.push_back(n);
    };
    for (int dr : {-1, 0, 1}) {
        if (dr == 0) {
            add(r, c - 1);
            add(r, c + 1);
        } else if (odd) {
            add(r + dr, c);
            add(r + dr, c + 1);
        } else {
            add(r + dr, c - 1);
            add(r + dr, c);
        }
    }
    return out;
}
