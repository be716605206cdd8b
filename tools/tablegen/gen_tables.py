#!/usr/bin/env python3
"""Writes the large, regular data tables of Hexpop into assets/Data/.

Run from anywhere:  python3 -B tools/tablegen/gen_tables.py
The written .txt files are committed; the game reads those, never this script.

Generated here (everything else in assets/Data is written by hand):
  MapBtnConfig, MapBtnConfig_min   level buttons and path dots of the 36 map chapters
  levelTypeAndRemark               goal type, difficulty mark and goal count of levels 1..850
  MapReward                        the three star tiers of every chapter
  LevelReward, Mapicon             the gift levels on the map
  Signin_1 .. Signin_12            the older month calendars (one row per day 1..31)
  Signmap31, Signmap31Reward       slot positions and the 93-day cycle of the monthly sign-in
  SkillPrice, SkillPriceChina,     every booster price, derived from one price sheet so the
  SystemConfig, BuyDaojuList       shop, the pack panel and the in-level offer always agree

Table file rules: "\n" line ends, UTF-8, line 0 a comment, line 1 the column names, every
line ending with ",", no "," inside a cell (lists inside a cell use "|", "F", "!" or "-").
"""

import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "assets", "Data")

# ---------------------------------------------------------------------------------------------
# Shared facts of the game

MAX_LEVEL = 850
MAP_COUNT = 36


def chapter_sizes():
    """Levels per chapter: 10, 10, 15, 15, then 25 for every further chapter (850 in all)."""
    sizes = [10, 10, 15, 15] + [25] * (MAP_COUNT - 4)
    assert sum(sizes) == MAX_LEVEL
    return sizes


def chapter_ranges():
    """(first level, last level) of every chapter, chapter index 0..35."""
    out, first = [], 1
    for n in chapter_sizes():
        out.append((first, first + n - 1))
        first += n
    return out


# Item ids of the reward routine.
LIVES, COINS, DIAMONDS = 1, 2, 3
B1_AIM, B2_SLOT3, B3_SHOTS, B4_BOMB, B5_SWORD, B6_ELF = 4, 5, 6, 7, 8, 9
INF_HOURS, INF_HALF_HOURS, INF_TWO_HOURS, WHEEL_TICKET = 10, 11, 12, 13
B0_BUCKET = 17
ONE_DAY, TWO_HOURS = 100, 200  # booster counts that grant one timed use

# The price sheet. One unit at list price, in coins and in diamonds (1 diamond = 10 coins).
# Booster type -> (item id, coins, diamonds, paid with): 2 = coins, 1 = diamonds.
BOOSTERS = {
    0: (B0_BUCKET, 400, 40, 2),
    1: (B1_AIM, 300, 30, 2),
    2: (B2_SLOT3, 350, 35, 2),
    3: (B3_SHOTS, 500, 50, 2),
    4: (B4_BOMB, 400, 40, 1),
    5: (B5_SWORD, 450, 45, 1),
    6: (B6_ELF, 500, 50, 1),
}
ITEM_LIST_PRICE = {item: (coins, dia) for item, coins, dia, _ in BOOSTERS.values()}
ITEM_LIST_PRICE.update({
    LIVES: (200, 20),          # five lives for 100 diamonds in the lives panel
    INF_HALF_HOURS: (300, 30),
    INF_HOURS: (600, 60),
    INF_TWO_HOURS: (1200, 120),
    WHEEL_TICKET: (300, 30),   # the same as a paid spin in the wheel
})
PACK3_OFF, PACK9_OFF = 10, 20      # pack discounts of the booster purchase panel, in percent
EXTRA_SHOTS_PRICE = 40             # 5 more shots when a level runs out (diamonds)
EXTRA_SHOTS_PACK_YUAN = 6          # the real-money pack "BuyBubble2": 10 more shots
BUCKET_CHARGE_PRICE = 30           # fill one bucket's charge inside a level (diamonds)


def discounted(price, percent, step):
    """price less percent, rounded to a multiple of step, never below step."""
    value = price * (100 - percent) / 100.0
    return max(step, int(math.floor(value / step + 0.5)) * step)


def pack_price(booster_type, count):
    _, coins, dia, pay = BOOSTERS[booster_type]
    unit, step = (coins, 10) if pay == 2 else (dia, 1)
    off = {1: 0, 3: PACK3_OFF, 9: PACK9_OFF}[count]
    return discounted(unit * count, off, step)


# ---------------------------------------------------------------------------------------------
# Writing


class Table:
    def __init__(self, name, comment, columns, key_name="id"):
        if "," in comment:
            raise ValueError(f"{name}: the comment line must not hold ','")
        self.name, self.comment, self.columns, self.key_name = name, comment, columns, key_name
        self.rows = []

    def add(self, key, *values):
        if len(values) != len(self.columns):
            raise ValueError(f"{self.name} row {key}: {len(values)} values for {len(self.columns)} columns")
        cells = [str(key)] + [str(v) for v in values]
        for c in cells:
            if "," in c or "\n" in c or "\r" in c or c == "":
                raise ValueError(f"{self.name} row {key}: bad cell {c!r}")
        self.rows.append(cells)

    def text(self):
        keys = [r[0] for r in self.rows]
        if len(keys) != len(set(keys)):
            raise ValueError(f"{self.name}: duplicate keys")
        lines = [self.comment, ",".join([self.key_name] + self.columns) + ","]
        lines += [",".join(r) + "," for r in self.rows]
        return "\n".join(lines) + "\n"

    def write(self):
        path = os.path.join(DATA, self.name + ".txt")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.text())
        return path


GEN = "Generated by tools/tablegen/gen_tables.py - change the script and run it again. "

# ---------------------------------------------------------------------------------------------
# World map
#
# Coordinates are map units of the chapter page: origin at the bottom-left corner of the page,
# x to the right, y upwards, never negative (the cell "x-y" cannot carry a minus sign).
# The page is as wide as the chapter's normal zoom fits to the screen width:
#   chapter index 0: 1500   1: 1200   2..7 and 17: 834 (500 / 0.6)   8.. except 17: 1167 (700 / 0.6)
# The map multiplies the stored values of chapters 8.. (except 17) by 2.9 and then raises every
# position by 10 units; the stored values undo both, so the final positions are the ones below.

MAP_SCALED = 2.9
MAP_RAISE = 10
PATH_STEP = 0.13      # rise from one level button to the next, in page widths
PATH_BOTTOM = 0.30    # height of the first button above the page bottom, in page widths
PATH_TOP = 0.30       # room above the last button, in page widths
PATH_SWING = 0.30     # half the side-to-side swing of the path, in page widths
PATH_TURN = 0.9       # radians of the winding per level
DOTS_PER_GAP = 3


def page_width(index):
    if index == 0:
        return 1500
    if index == 1:
        return 1200
    if 2 <= index <= 7 or index == 17:
        return 834
    return 1167


def stored_factor(index):
    return MAP_SCALED if index >= 8 and index != 17 else 1.0


def page_height(index):
    n = chapter_sizes()[index]
    return round(page_width(index) * (PATH_BOTTOM + (n - 1) * PATH_STEP + PATH_TOP))


def curve_point(index, u):
    """The winding curve of a chapter: u runs from 0 (bottom) to levels - 1 (top)."""
    w = page_width(index)
    phase = index * 1.3
    direction = 1 if index % 2 == 0 else -1
    x = w * (0.5 + PATH_SWING * math.sin(direction * u * PATH_TURN + phase))
    y = w * (PATH_BOTTOM + u * PATH_STEP)
    return x, y


_ARC_CACHE = {}


def path_point(index, t):
    """Final map position of path position t (t = k for the k-th button, 0-based).

    Buttons sit at equal distances along the curve, so they do not bunch up in the turns.
    """
    if index not in _ARC_CACHE:
        last = chapter_sizes()[index] - 1
        steps = 200 * last
        pts = [curve_point(index, last * i / steps) for i in range(steps + 1)]
        arc = [0.0]
        for a, b in zip(pts, pts[1:]):
            arc.append(arc[-1] + math.dist(a, b))
        _ARC_CACHE[index] = (pts, arc, last)
    pts, arc, last = _ARC_CACHE[index]
    target = arc[-1] * t / last
    lo, hi = 0, len(arc) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if arc[mid] <= target:
            lo = mid
        else:
            hi = mid
    span = arc[hi] - arc[lo]
    f = 0.0 if span == 0 else (target - arc[lo]) / span
    (x0, y0), (x1, y1) = pts[lo], pts[hi]
    return x0 + (x1 - x0) * f, y0 + (y1 - y0) * f


def stored_cell(index, x, y):
    f = stored_factor(index)
    sx = int(round(x / f))
    sy = int(round((y - MAP_RAISE) / f))
    assert sx >= 0 and sy >= 0
    return f"{sx}-{sy}"


def map_tables():
    sizes = chapter_sizes()
    cols = [f"map{c + 1}" for c in range(MAP_COUNT)]

    btn = Table("MapBtnConfig", GEN + "Row k = k-th level button of a chapter; column map<chapter 1..36> = "
                "\"x-y\" on the chapter page (origin bottom-left; y up; see docs/data-tables.md); "
                "\"0\" = the chapter has no k-th level", cols, "id")
    for k in range(max(sizes)):
        cells = []
        for c in range(MAP_COUNT):
            cells.append(stored_cell(c, *path_point(c, k)) if k < sizes[c] else "0")
        btn.add(k + 1, *cells)

    dots = Table("MapBtnConfig_min", GEN + "Path dots between level buttons; row 3(k-1)+j = dot j (1..3) "
                 "on the way from button k to button k+1; same cells and scaling as MapBtnConfig; "
                 "\"0\" = no dot", cols, "id")
    for r in range((max(sizes) - 1) * DOTS_PER_GAP):
        k, j = divmod(r, DOTS_PER_GAP)
        cells = []
        for c in range(MAP_COUNT):
            if k + 1 < sizes[c]:
                t = k + (j + 1) / (DOTS_PER_GAP + 1)
                cells.append(stored_cell(c, *path_point(c, t)))
            else:
                cells.append("0")
        dots.add(r + 1, *cells)
    return [btn, dots]


# ---------------------------------------------------------------------------------------------
# Level types and goal counts
#
# type 1: free the trapped elves; type 2: rescue the flying elf (the level file has "qmsub").
# hard 1: a tougher level (more colours, fewer shots).
# sRemark: the goal count. The start dialog puts it into its line "PlayUIRemark" ("Elves to
# free: LEVELID"), so it must equal the level file's "LevelType" "Number"; a fly level's goal is
# its one flying elf. The level generator takes type, hard and the count from this table.

BOOSTER_TUTORIAL = (16, 28, 61, 81)   # the start dialog gives these levels a free booster


def level_type(n):
    return 2 if n >= 12 and n % 6 == 0 else 1


def level_hard(n, last_levels):
    if n < 20 or n in BOOSTER_TUTORIAL:
        return 0
    return 1 if n in last_levels or (n >= 37 and (n % 10 == 7 or n % 30 == 0)) else 0


def level_goal(n, t, hard):
    if t == 2:
        return 1
    if n <= 3:
        return 2 + n // 2            # the first levels teach the goal with two or three elves
    # Slowly more elves deeper into the map, with a small wobble so neighbours differ.
    count = 3 + n // 80 + (n * 7) % 3
    return min(count + (2 if hard else 0), 16)


def level_table():
    last_levels = {last for _, last in chapter_ranges()}
    t = Table("levelTypeAndRemark", GEN + "Row = level 1..850; type 1 free the trapped elves / 2 rescue the "
              "flying elf; hard 1 = tougher level; sRemark = the goal count shown by the start dialog "
              "(must equal the level file's LevelType Number; 1 on fly levels)",
              ["type", "hard", "sRemark"], "level")
    for n in range(1, MAX_LEVEL + 1):
        ty = level_type(n)
        hard = level_hard(n, last_levels)
        t.add(n, ty, hard, level_goal(n, ty, hard))
    return [t]


# ---------------------------------------------------------------------------------------------
# Chapter star rewards

TIER2_BOOSTERS = [B1_AIM, B2_SLOT3, B3_SHOTS, B0_BUCKET, B4_BOMB, B5_SWORD, B6_ELF]


def map_reward_table():
    t = Table("MapReward", GEN + "Rows 3i+1..3i+3 = tiers 1..3 of chapter index i; Mapid chapter 1..36; "
              "inumber tier; iStar stars needed; Reward item id; RewardCount count; "
              "mapnumber first!last level", ["Mapid", "inumber", "iStar", "Reward", "RewardCount", "mapnumber"],
              "id")
    for i, (first, last) in enumerate(chapter_ranges()):
        n = last - first + 1
        rng = f"{first}!{last}"
        coins = min(300 + 50 * i, 2000)
        booster = TIER2_BOOSTERS[i % len(TIER2_BOOSTERS)]
        boosters = 2 if i < 12 else 3
        diamonds = 30 + 5 * (i // 2)
        # Tier 1 at a third of the stars, tier 2 at two thirds, tier 3 at every star.
        t.add(3 * i + 1, i + 1, 1, n, COINS, coins, rng)
        t.add(3 * i + 2, i + 1, 2, 2 * n, booster, boosters, rng)
        if i % 4 == 3:
            # Every fourth chapter crowns the full picture with unlimited lives as well as a title.
            t.add(3 * i + 3, i + 1, 3, 3 * n, INF_HOURS, 2 + i // 12, rng)
        else:
            t.add(3 * i + 3, i + 1, 3, 3 * n, DIAMONDS, diamonds, rng)
    return [t]


# ---------------------------------------------------------------------------------------------
# Gift levels on the map

BIG_GIFT_LEVEL = 251   # the map shows its larger gift picture ("iconmax") on this level only
GIFT_CYCLE = [(LIVES, 3), (COINS, 500), (B2_SLOT3, 2), (DIAMONDS, 20), (WHEEL_TICKET, 2),
              (B1_AIM, 2), (INF_HOURS, 1), (B0_BUCKET, 2), (COINS, 800), (B3_SHOTS, 2)]


def gift_levels():
    levels = [6, 15, 28, 44]
    for i, (first, _) in enumerate(chapter_ranges()):
        if i >= 4:
            levels.append(first + 12)
    levels.append(BIG_GIFT_LEVEL)
    return sorted(set(levels))


def gift_tables():
    reward = Table("LevelReward", GEN + "Row = level with a gift on the map; RewardID item id; RewardCount; "
                   "icon / unicon / iconmax = pictures Img/mapicon/<name> when reachable / before / big gift; "
                   "Remark = language key of the tip", ["RewardID", "RewardCount", "icon", "unicon", "iconmax",
                                                         "Remark"], "level")
    icons = Table("Mapicon", GEN + "Row = level with a gift on the map (the same rows as LevelReward); "
                  "icon = picture Img/mapicon/<icon> once the level is reachable; unicon = before",
                  ["icon", "unicon"], "level")
    for k, level in enumerate(gift_levels()):
        if level == BIG_GIFT_LEVEL:
            item, count = DIAMONDS, 100
            icon, unicon = "map_gift_big_open", "map_gift_big_lock"
        else:
            item, count = GIFT_CYCLE[k % len(GIFT_CYCLE)]
            icon, unicon = "map_gift_open", "map_gift_lock"
        reward.add(level, item, count, icon, unicon, "map_gift_big_open", "LevelRewardRemark")
        icons.add(level, icon, unicon)
    return [reward, icons]


# ---------------------------------------------------------------------------------------------
# Sign-in calendars

# The older month calendar: every month features one booster on its timed days.
MONTH_BOOSTER = [B1_AIM, B2_SLOT3, B3_SHOTS, B0_BUCKET, B4_BOMB, B5_SWORD,
                 B6_ELF, B1_AIM, B2_SLOT3, B3_SHOTS, B0_BUCKET, B4_BOMB]


def month_day_reward(month, day):
    feature = MONTH_BOOSTER[month - 1]
    if day == 31:
        return DIAMONDS, 30
    if day % 7 == 0:
        return DIAMONDS, 5 + 5 * (day // 7)
    cycle = day % 7
    if cycle == 1:
        return COINS, 100 + 20 * (day // 7)
    if cycle == 2:
        return LIVES, 1
    if cycle == 3:
        return feature, ONE_DAY
    if cycle == 4:
        return COINS, 200 + 20 * (day // 7)
    if cycle == 5:
        return WHEEL_TICKET if day > 7 else LIVES, 1 if day > 7 else 2
    return feature, TWO_HOURS if day < 14 else 1


def signin_month_tables():
    out = []
    for month in range(1, 13):
        t = Table(f"Signin_{month}", GEN + f"Month {month}: row = day 1..31; Type = item id; Num = count "
                  "(boosters: 100 = one use valid one day / 200 = one use valid two hours)", ["Type", "Num"], "day")
        for day in range(1, 32):
            t.add(day, *month_day_reward(month, day))
        out.append(t)
    return out


CHEST_SLOTS = (6, 14, 27)
CAL_LEFT, CAL_STEP_X, CAL_TOP, CAL_STEP_Y = 70, 90, 300, 120


def signmap31_table():
    t = Table("Signmap31", GEN + "Slot 1..31 of the monthly calendar picture (680 x 1024 px); x from the left; "
              "y from the top (the game places the slot at x and 1024 - y)", ["x", "y"], "slot")
    for slot in range(1, 32):
        row, col = divmod(slot - 1, 7)
        t.add(slot, CAL_LEFT + col * CAL_STEP_X, CAL_TOP + row * CAL_STEP_Y)
    return [t]


def cycle_day_reward(month, slot):
    """One reward of an ordinary day of the 93-day cycle (month 0..2, slot 1..31)."""
    boosters = [B1_AIM, B2_SLOT3, B3_SHOTS, B0_BUCKET, B4_BOMB, B5_SWORD, B6_ELF]
    k = slot % 5
    if slot == 31:
        return DIAMONDS, 20 + 10 * month
    if k == 1:
        return COINS, 150 + 50 * month + 10 * (slot // 5)
    if k == 2:
        return LIVES, 2
    if k == 3:
        return boosters[(slot + month) % len(boosters)], ONE_DAY
    if k == 4:
        return WHEEL_TICKET, 1
    return DIAMONDS, 5 + 5 * month


def cycle_chest(month, slot):
    """The four rewards of a chest day."""
    big = {6: 0, 14: 1, 27: 2}[slot]
    chests = [
        [(COINS, 500), (B1_AIM, 1), (B2_SLOT3, 1), (LIVES, 3)],
        [(DIAMONDS, 20), (B3_SHOTS, 1), (B0_BUCKET, 1), (INF_HALF_HOURS, 2)],
        [(DIAMONDS, 40), (B4_BOMB, 1), (B5_SWORD, 1), (B6_ELF, 1)],
    ]
    items = list(chests[big])
    # Later months of the cycle are a little richer.
    first_item, first_count = items[0]
    items[0] = (first_item, first_count + month * (250 if first_item == COINS else 10))
    return items


def signmap31_reward_table():
    cols = []
    for k in range(1, 5):
        cols += [f"reward{k}", f"count{k}"]
    t = Table("Signmap31Reward", GEN + "Row = day 1..93 of the three-month cycle; reward<k> item id / count<k>; "
              "chest days 6 14 27 37 45 58 68 76 89 pay all four; other days pay reward1 only "
              "(their reward2..4 are 0)", cols, "day")
    for day in range(1, 94):
        month, slot = divmod(day - 1, 31)
        slot += 1
        if slot in CHEST_SLOTS:
            cells = []
            for item, count in cycle_chest(month, slot):
                cells += [item, count]
        else:
            item, count = cycle_day_reward(month, slot)
            cells = [item, count, 0, 0, 0, 0, 0, 0]
        t.add(day, *cells)
    return [t]


# ---------------------------------------------------------------------------------------------
# Prices

def price_tables():
    out = []
    for name in ("SkillPriceChina", "SkillPrice"):
        t = Table(name, GEN + "Row = booster type 0..6; buyType 1 diamonds / 2 coins / other real money; "
                  "numb1 numb3 numb9 = price of 1 / 3 / 9 boosters", ["buyType", "numb1", "numb3", "numb9"], "type")
        for bt in range(7):
            t.add(bt, BOOSTERS[bt][3], pack_price(bt, 1), pack_price(bt, 3), pack_price(bt, 9))
        out.append(t)

    sc = Table("SystemConfig", GEN + "Row = setting; V = its value (diamonds unless the row says otherwise); "
               "remark = note for designers", ["V", "remark"], "key")
    sc.add("BuyBubble1", EXTRA_SHOTS_PRICE, "diamonds for 5 more shots when a level runs out")
    sc.add("BuyBubble2", EXTRA_SHOTS_PACK_YUAN, "yuan of the real-money pack BuyBubble2 (10 more shots) in ChinaPay")
    for bt in (4, 5, 6):
        sc.add(f"GameSkill{bt}", pack_price(bt, 1), f"diamonds for one booster {bt} inside a level")
    for g in range(1, 6):
        sc.add(f"Gang{g}", BUCKET_CHARGE_PRICE, f"diamonds to fill the charge of bucket {g}")
    out.append(sc)
    return out


# The item tab of the shop: slot j = 1..11 has three tiers (rows 3j-2 / 3j-1 / 3j); rows 34..39
# are the featured cards of slots 4..9. Cards of slots 1..3 are drawn but never shown.
# A tier is (item, count, sale percent); count 100 on a booster = one use valid one day, which
# the shop always sells for coins.
SLOT_ITEMS = {
    1: [(LIVES, 1, 10), (LIVES, 2, 15), (LIVES, 5, 25)],
    2: [(WHEEL_TICKET, 1, 10), (WHEEL_TICKET, 2, 15), (WHEEL_TICKET, 3, 25)],
    3: [(INF_TWO_HOURS, 1, 10), (INF_TWO_HOURS, 2, 20), (INF_TWO_HOURS, 3, 30)],
    10: [(B0_BUCKET, ONE_DAY, 50), (B0_BUCKET, 1, 10), (B0_BUCKET, 3, 30)],
    11: [(INF_HALF_HOURS, 1, 10), (INF_HOURS, 1, 20), (INF_HOURS, 2, 30)],
}
for _slot, _bt in zip(range(4, 10), range(1, 7)):
    _item = BOOSTERS[_bt][0]
    SLOT_ITEMS[_slot] = [(_item, ONE_DAY, 50), (_item, 1, 10), (_item, 3, 30)]
FEATURED = {slot + 30: (BOOSTERS[slot - 3][0], 2, 40) for slot in range(4, 10)}
ITYPE = {LIVES: 2, INF_HALF_HOURS: 2, INF_HOURS: 2, INF_TWO_HOURS: 2, WHEEL_TICKET: 3}


def shop_row(t, row, item, count, sale, label):
    coins, dia = ITEM_LIST_PRICE[item]
    units = 1 if count == ONE_DAY else count
    old_gold, old_money = coins * units, dia * units
    gold = discounted(old_gold, sale, 10)
    money = discounted(old_money, sale, 1)
    t.add(row, item, ITYPE.get(item, 1), count, gold, old_gold, money, old_money, sale, label)


def shop_table():
    t = Table("BuyDaojuList", GEN + "Shop item tab; rows 3j-2/3j-1/3j = tiers 1..3 of slot j (1..11); rows 34..39 = "
              "featured cards of slots 4..9; iconID item id; itype 1 booster 2 lives 3 ticket; number count "
              "(100 = one use valid one day; sold for coins); gold/oldgold coin price and list price; "
              "money/oldmoney diamond price and list price; sale percent off (0 none); umeng analytics label",
              ["iconID", "itype", "number", "gold", "oldgold", "money", "oldmoney", "sale", "umeng"], "id")
    for slot in range(1, 12):
        for tier, (item, count, sale) in enumerate(SLOT_ITEMS[slot], start=1):
            row = 3 * slot - 3 + tier
            if row in FEATURED:
                continue
            shop_row(t, row, item, count, sale, f"shop_s{slot}_t{tier}")
    for row, (item, count, sale) in sorted(FEATURED.items()):
        shop_row(t, row, item, count, sale, f"shop_hot{row - 30}")
    t.rows.sort(key=lambda r: int(r[0]))
    return [t]


# ---------------------------------------------------------------------------------------------

def main():
    if len(sys.argv) > 1:
        print(__doc__)
        return 0
    tables = []
    for make in (map_tables, level_table, map_reward_table, gift_tables, signin_month_tables,
                 signmap31_table, signmap31_reward_table, price_tables, shop_table):
        tables += make()
    for t in tables:
        t.write()
    print(f"wrote {len(tables)} tables to {os.path.relpath(DATA, ROOT)}/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
