#!/usr/bin/env python3
"""Checks Hexpop's data tables before they ship.

    python3 -B tools/tablegen/check_tables.py            # every table of tools/tablegen
    python3 -B tools/tablegen/check_tables.py FILE...    # only the format rules, for any table
    python3 -B tools/tablegen/check_tables.py --keys     # language keys the tables ask for
    python3 -B tools/tablegen/check_tables.py --data DIR # every table, read from another folder

Format (every file): UTF-8 without BOM, "\n" line ends (no "\r"), no empty line, at most one
final "\n", line 1 ends with the separator, every data line has exactly as many fields as line 1
(so no cell holds the separator), no empty or duplicate key.

Content (the tables of tools/tablegen): row sets the game asks for, reward item ids 1..17 with
positive counts, map button counts per chapter, goal counts of the levels, and prices that agree
between the shop, the booster purchase panel and the in-level offer.

Prints one line per problem ("file:line: problem") and exits with 1 when there is any.
"""

import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "assets", "Data")

TABLES = (["UserLevelManager", "SystemConfig", "SkillPrice", "SkillPriceChina", "LevelReward", "Mapicon",
           "MapReward"] + [f"Signin_{m}" for m in range(1, 13)] +
          ["Signin", "signinGG", "Signmap31", "Signmap31Reward", "Signmap7", "zhuanpanGG", "zhuanpan",
           "zhuanpanMoneyGG", "zhuanpanMoney", "LotteryNameTest", "TaskList", "TaskList1", "NewTaskList",
           "BuyDaojuList", "BuyDaojuRemark", "shoplb", "ChinaPay", "ChinaBuyLive", "PayGold", "playvideo",
           "videoReward", "MapBtnConfig", "MapBtnConfig_min", "levelTypeAndRemark"] +
          [f"hua{k}" for k in range(1, 7)])

PIPE_TABLES = {"Language", "LanguageLogin"}
CHAPTERS = [10, 10, 15, 15] + [25] * 32
BOOSTER_ITEMS = {4, 5, 6, 7, 8, 9, 17}
BOOSTER_OF_TYPE = {0: 17, 1: 4, 2: 5, 3: 6, 4: 7, 5: 8, 6: 9}
LIVES_PANEL_PRICE = 100  # the lives purchase panel charges 100 diamonds for a refill


class Problems:
    def __init__(self):
        self.lines = []

    def add(self, where, text):
        self.lines.append(f"{where}: {text}")


class Parsed:
    """A table as the game reads it: key -> {column: cell}, with the line of every key."""

    def __init__(self, name, columns, rows, lines):
        self.name, self.columns, self.rows, self.lines = name, columns, rows, lines

    def where(self, key=None):
        rel = os.path.relpath(os.path.join(DATA, self.name + ".txt"), ROOT)
        return f"{rel}:{self.lines[key]}" if key in self.lines else rel

    def int(self, key, col, out):
        value = self.rows.get(key, {}).get(col)
        if value is None:
            out.add(self.where(key), f"row {key!r} has no column {col!r}")
            return None
        if not re.fullmatch(r"-?\d+", value):
            out.add(self.where(key), f"{col} = {value!r} is not an integer")
            return None
        return int(value)


def check_format(path, out):
    """Checks the file rules; returns the parsed table or None."""
    name = os.path.splitext(os.path.basename(path))[0]
    rel = os.path.relpath(path, ROOT)
    try:
        raw = open(path, "rb").read()
    except OSError as e:
        out.add(rel, f"cannot be read ({e.strerror})")
        return None
    if raw.startswith(b"\xef\xbb\xbf"):
        out.add(rel, "starts with a byte-order mark")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        out.add(rel, f"is not UTF-8 (byte {e.start})")
        return None
    if "\r" in text:
        out.add(rel, "holds a carriage return; lines must end with \\n only")
    sep = "|" if name in PIPE_TABLES else ","
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()  # the one final "\n"
    if len(lines) < 2:
        out.add(rel, "needs a comment line and a column line")
        return None
    head = lines[1]
    if not head.endswith(sep):
        out.add(f"{rel}:2", f"the column line must end with {sep!r}")
    columns = head.split(sep)
    width = len(columns)
    if any(c == "" for c in columns[:-1]):
        out.add(f"{rel}:2", "empty column name")
    if len(set(columns[1:-1])) != len(columns[1:-1]):
        out.add(f"{rel}:2", "a column name is used twice")
    rows, where = {}, {}
    for no, line in enumerate(lines[2:], start=3):
        if line == "":
            out.add(f"{rel}:{no}", "empty line (the game would read it as a row with an empty key)")
            continue
        fields = line.split(sep)
        if not line.endswith(sep):
            out.add(f"{rel}:{no}", f"must end with {sep!r}")
        if len(fields) != width:
            out.add(f"{rel}:{no}", f"{len(fields)} fields where the column line has {width}")
        key = fields[0]
        if key == "":
            out.add(f"{rel}:{no}", "empty row key")
        if key in rows:
            out.add(f"{rel}:{no}", f"duplicate key {key!r} (first on line {where[key]})")
            continue
        rows[key] = {columns[j]: fields[j] for j in range(1, min(len(fields), width) - 1)}
        where[key] = no
    return Parsed(name, columns[1:-1], rows, where)


# ---------------------------------------------------------------------------------------------
# Content checks


def reward_ok(t, key, item_col, count_col, out, allow_none=False):
    item = t.int(key, item_col, out)
    count = t.int(key, count_col, out)
    if item is None or count is None:
        return
    if allow_none and item == 0 and count == 0:
        return
    if not 1 <= item <= 17:
        out.add(t.where(key), f"{item_col} = {item} is not an item id 1..17")
    if count < 1:
        out.add(t.where(key), f"{count_col} = {count} must be at least 1")


def entry_ok(t, key, text, out, what):
    m = re.fullmatch(r"(\d+)\|(\d+)", text)
    if not m:
        out.add(t.where(key), f"{what} entry {text!r} is not 'item|count'")
        return
    item, count = int(m.group(1)), int(m.group(2))
    if not 1 <= item <= 17:
        out.add(t.where(key), f"{what} entry {text!r}: item {item} is not 1..17")
    if count < 1:
        out.add(t.where(key), f"{what} entry {text!r}: count must be at least 1")


def need_keys(t, keys, out, exact=True):
    have = set(t.rows)
    missing = [k for k in keys if k not in have]
    if missing:
        out.add(t.where(), f"missing rows {', '.join(missing[:8])}{' ...' if len(missing) > 8 else ''}")
    if exact:
        extra = sorted(have - set(keys))
        if extra:
            out.add(t.where(), f"unexpected rows {', '.join(extra[:8])}")


def chapter_ranges():
    out, first = [], 1
    for n in CHAPTERS:
        out.append((first, first + n - 1))
        first += n
    return out


def check_map(t, per_chapter, out):
    need_keys(t, [str(k) for k in range(1, max(per_chapter) + 1)], out)
    for c, n in enumerate(per_chapter):
        col = f"map{c + 1}"
        if col not in t.columns:
            out.add(t.where(), f"no column {col}")
            continue
        for k in range(1, max(per_chapter) + 1):
            cell = t.rows.get(str(k), {}).get(col, "0")
            if k <= n and not re.fullmatch(r"\d+-\d+", cell):
                out.add(t.where(str(k)), f"{col} must be 'x-y' with non-negative integers, not {cell!r}")
            if k > n and cell != "0":
                out.add(t.where(str(k)), f"{col} has only {n} entries; this row must be 0")


def check_content(t, tables, out):
    name = t.name
    if name == "MapBtnConfig":
        check_map(t, CHAPTERS, out)
    elif name == "MapBtnConfig_min":
        check_map(t, [3 * (n - 1) for n in CHAPTERS], out)
    elif name == "levelTypeAndRemark":
        need_keys(t, [str(n) for n in range(1, 851)], out)
        for key in t.rows:
            kind = t.int(key, "type", out)
            goal = t.int(key, "sRemark", out)
            if kind not in (1, 2):
                out.add(t.where(key), "type must be 1 or 2")
            if t.int(key, "hard", out) not in (0, 1):
                out.add(t.where(key), "hard must be 0 or 1")
            # The start dialog shows this as the goal count; a fly level rescues its one elf.
            if goal is not None and (goal < 1 or (kind == 2 and goal != 1)):
                out.add(t.where(key), "sRemark is the goal count: at least 1, and 1 on a fly level")
    elif name == "MapReward":
        need_keys(t, [str(k) for k in range(1, 3 * len(CHAPTERS) + 1)], out)
        for i, (first, last) in enumerate(chapter_ranges()):
            prev = 0
            for tier in (1, 2, 3):
                key = str(3 * i + tier)
                if key not in t.rows:
                    continue
                if t.int(key, "Mapid", out) != i + 1 or t.int(key, "inumber", out) != tier:
                    out.add(t.where(key), f"must be chapter {i + 1} tier {tier}")
                star = t.int(key, "iStar", out) or 0
                if not prev < star <= 3 * (last - first + 1):
                    out.add(t.where(key), f"iStar {star} must rise tier by tier and stay within the chapter's stars")
                prev = star
                if t.rows[key].get("mapnumber") != f"{first}!{last}":
                    out.add(t.where(key), f"mapnumber must be {first}!{last}")
                reward_ok(t, key, "Reward", "RewardCount", out)
    elif name == "LevelReward":
        for key in t.rows:
            if not key.isdigit() or not 1 <= int(key) <= 850:
                out.add(t.where(key), "row key must be a level 1..850")
            reward_ok(t, key, "RewardID", "RewardCount", out)
        icons = tables.get("Mapicon")
        if icons:
            if set(icons.rows) != set(t.rows):
                out.add(t.where(), "LevelReward and Mapicon must list the same levels")
            for key in set(icons.rows) & set(t.rows):
                for col in ("icon", "unicon"):
                    if icons.rows[key].get(col) != t.rows[key].get(col):
                        out.add(icons.where(key), f"{col} differs from LevelReward")
    elif name.startswith("Signin_"):
        need_keys(t, [str(d) for d in range(1, 32)], out)
        for key in t.rows:
            reward_ok(t, key, "Type", "Num", out)
    elif name == "Signin":
        for key in t.rows:
            if (t.int(key, "Num23", out) or 0) < 1:
                out.add(t.where(key), "Num23 must be a price of at least 1")
    elif name == "Signmap31":
        need_keys(t, [str(s) for s in range(1, 32)], out)
        for key in t.rows:
            x, y = t.int(key, "x", out), t.int(key, "y", out)
            if x is not None and y is not None and not (0 <= x and 0 <= y <= 1024):
                out.add(t.where(key), "slot must lie on the 1024-high calendar picture")
    elif name == "Signmap31Reward":
        need_keys(t, [str(d) for d in range(1, 94)], out)
        chest = {6, 14, 27, 37, 45, 58, 68, 76, 89}
        for key in t.rows:
            reward_ok(t, key, "reward1", "count1", out)
            for k in (2, 3, 4):
                reward_ok(t, key, f"reward{k}", f"count{k}", out, allow_none=int(key) not in chest)
    elif name == "Signmap7":
        need_keys(t, [str(d) for d in range(1, 8)], out)
        for key, row in t.rows.items():
            entries = row.get("reward", "").split("F")
            if len(entries) != 3:
                out.add(t.where(key), "reward must hold exactly three entries joined by F")
            for e in entries:
                entry_ok(t, key, e, out, "reward")
    elif name == "signinGG":
        need_keys(t, [str(d) for d in range(1, 22)], out)
        for key in t.rows:
            reward_ok(t, key, "icon", "inumber1", out)
            reward_ok(t, key, "reward", "inumber2", out, allow_none=int(key) % 7 != 0)
    elif name in ("zhuanpanGG", "zhuanpan"):
        need_keys(t, [str(r) for r in range(1, 11)], out)
        for key in t.rows:
            reward_ok(t, key, "icon", "inumber", out)
            for w in range(5):
                if (t.int(key, f"imax{w}", out) or 0) < 0:
                    out.add(t.where(key), f"imax{w} must not be negative")
    elif name in ("zhuanpanMoneyGG", "zhuanpanMoney"):
        need_keys(t, [str(r) for r in range(0, 5)], out)
        for key in t.rows:
            if t.int(key, "Type", out) not in (1, 2):
                out.add(t.where(key), "Type must be 1 (coins) or 2 (diamonds)")
            if (t.int(key, "money", out) or 0) < 0:
                out.add(t.where(key), "money must not be negative")
    elif name == "TaskList":
        groups = {}
        for key in t.rows:
            if not re.fullmatch(r"task\d+", key):
                out.add(t.where(key), "row keys are task1, task2, ...")
            groups.setdefault(t.int(key, "level", out), set()).add(t.rows[key].get("ID"))
            if (t.int(key, "taskCount", out) or 0) < 1:
                out.add(t.where(key), "taskCount must be at least 1")
            if t.rows[key].get("link") not in ("OpenUI", "Shop2"):
                out.add(t.where(key), "link must be OpenUI or Shop2")
            reward_ok(t, key, "Rid", "Rcount", out)
        need_keys(t, [f"task{k}" for k in range(1, len(t.rows) + 1)], out)
        if not groups.get(10) or not groups.get(1):
            out.add(t.where(), "needs rows of level 10 and of level 1 (the first two draws)")
        if len({r.get("ID") for r in t.rows.values()}) < 5:
            out.add(t.where(), "needs at least five task kinds (ID) for a day's list")
    elif name == "TaskList1":
        need_keys(t, [f"{p}{d}" for d in range(1, 8) for p in ("task", "taskadd")], out)
        for key in t.rows:
            if (t.int(key, "taskCount", out) or 0) < 1:
                out.add(t.where(key), "taskCount must be at least 1")
            reward_ok(t, key, "Rid1", "Rcount1", out)
            reward_ok(t, key, "Rid2", "Rcount2", out)
    elif name == "BuyDaojuList":
        check_shop(t, tables, out)
    elif name in ("SkillPrice", "SkillPriceChina"):
        need_keys(t, [str(b) for b in range(7)], out)
        for key in t.rows:
            p1, p3, p9 = (t.int(key, c, out) or 0 for c in ("numb1", "numb3", "numb9"))
            if not 0 < p1 <= p3 <= p9 or p3 > 3 * p1 or p9 > 9 * p1:
                out.add(t.where(key), "packs must cost more than one booster and no more than singles")
        other = tables.get("SkillPriceChina" if name == "SkillPrice" else "SkillPrice")
        if name == "SkillPrice" and other and other.rows != t.rows:
            out.add(t.where(), "differs from SkillPriceChina; both builds sell boosters at one price")
    elif name == "SystemConfig":
        need_keys(t, ["BuyBubble1", "BuyBubble2", "GameSkill4", "GameSkill5", "GameSkill6"] +
                  [f"Gang{g}" for g in range(1, 6)], out, exact=False)
        prices = tables.get("SkillPriceChina")
        for b in (4, 5, 6):
            key = f"GameSkill{b}"
            if prices and key in t.rows and str(b) in prices.rows:
                if prices.rows[str(b)].get("buyType") == "1" and \
                        t.rows[key].get("V") != prices.rows[str(b)].get("numb1"):
                    out.add(t.where(key), f"V must equal numb1 of booster {b} in SkillPriceChina")
        pay = tables.get("ChinaPay")
        if pay and "BuyBubble2" in pay.rows and "BuyBubble2" in t.rows:
            if t.rows["BuyBubble2"].get("V") != pay.rows["BuyBubble2"].get("iMoney"):
                out.add(t.where("BuyBubble2"), "V must equal iMoney of BuyBubble2 in ChinaPay")
    elif name == "ChinaPay":
        need_keys(t, ["BuyBubble2", "Fivelives", "TwoHourUnlimitedLives"] + [f"GameSkill{b}" for b in range(7)],
                  out, exact=False)
    elif name in ("shoplb", "ChinaBuyLive"):
        pay = tables.get("ChinaPay")
        col = "sdata" if name == "shoplb" else "product"
        for key, row in t.rows.items():
            if pay and row.get(col) != "none" and row.get(col) not in pay.rows:
                out.add(t.where(key), f"{col} {row.get(col)!r} is not a ChinaPay product")
        if name == "ChinaBuyLive" and t.int("1", "iGold", out) != LIVES_PANEL_PRICE:
            out.add(t.where("1"), f"the diamond refill costs {LIVES_PANEL_PRICE} in the lives panel")
    elif name == "videoReward":
        need_keys(t, [str(k) for k in range(1, 10)], out)
        for key, row in t.rows.items():
            entry_ok(t, key, row.get("sReward", ""), out, "sReward")
            if (t.int(key, "itime", out) or 0) < 0:
                out.add(t.where(key), "itime must not be negative")
    elif name == "BuyDaojuRemark":
        need_keys(t, [str(k) for k in range(1, 18)], out)
    elif name == "UserLevelManager":
        need_keys(t, ["1"], out)
    elif name == "hua1":
        for key in ("2", "3"):
            if (t.int(key, "iConfigData", out) or 0) < 1:
                out.add(t.where(key), "iConfigData must be a positive amount")
    elif name == "hua6":
        need_keys(t, [str(k) for k in range(1, 6)], out)
        for key, row in t.rows.items():
            entries = row.get("sReward", "").split("F")
            if len(entries) != 4:
                out.add(t.where(key), "sReward must hold four entries joined by F")
            for e in entries:
                entry_ok(t, key, e, out, "sReward")


def check_shop(t, tables, out):
    need_keys(t, [str(k) for k in range(1, 40)], out)
    prices = tables.get("SkillPriceChina")
    for key in t.rows:
        item = t.int(key, "iconID", out)
        number = t.int(key, "number", out)
        vals = {c: t.int(key, c, out) for c in ("gold", "oldgold", "money", "oldmoney", "sale")}
        if item is None or number is None or None in vals.values():
            continue
        if not 1 <= item <= 17 or number < 1:
            out.add(t.where(key), "iconID must be an item id 1..17 and number at least 1")
        if number == 100 and item not in BOOSTER_ITEMS:
            out.add(t.where(key), "number 100 means a one-day booster; use it on boosters only")
        if vals["gold"] > vals["oldgold"] or vals["money"] > vals["oldmoney"]:
            out.add(t.where(key), "the price must not exceed the crossed-out price")
        if (vals["sale"] == 0) != (vals["gold"] == vals["oldgold"] and vals["money"] == vals["oldmoney"]):
            out.add(t.where(key), "sale must be 0 exactly when nothing is discounted")
        # The badge must tell the truth: the price is the list price less "sale" percent.
        for now, was, slack in (("gold", "oldgold", 5), ("money", "oldmoney", 1)):
            fair = vals[was] * (100 - vals["sale"]) / 100
            if abs(vals[now] - fair) > slack:
                out.add(t.where(key), f"{now} {vals[now]} is not {vals['sale']}% off {vals[was]}")
        # The crossed-out price is the list price that the booster purchase panel charges.
        if prices and item in BOOSTER_ITEMS:
            btype = next(b for b, i in BOOSTER_OF_TYPE.items() if i == item)
            row = prices.rows.get(str(btype), {})
            units = 1 if number == 100 else number
            col = "oldgold" if row.get("buyType") == "2" else "oldmoney"
            if row.get("numb1", "").isdigit() and vals[col] != int(row["numb1"]) * units:
                out.add(t.where(key), f"{col} must be {units} x numb1 of booster {btype} in SkillPriceChina")


# ---------------------------------------------------------------------------------------------
# Language keys the tables ask for

KEY_COLUMNS = {"LevelReward": ["Remark"], "TaskList": ["taskremark", "name"],
               "TaskList1": ["taskremark"], "zhuanpanMoneyGG": ["UpText"],
               "zhuanpanMoney": ["UpText"], "ChinaPay": ["desc"]}


def language_keys(tables):
    keys = set()
    for name, cols in KEY_COLUMNS.items():
        t = tables.get(name)
        for row in (t.rows.values() if t else []):
            keys.update(row.get(c) for c in cols if row.get(c))
    return sorted(keys)


def main(argv):
    global DATA
    out = Problems()
    if len(argv) >= 2 and argv[0] == "--data":
        DATA = os.path.abspath(argv[1])
        argv = argv[2:]
    if argv and argv[0] == "--keys":
        tables = {n: check_format(os.path.join(DATA, n + ".txt"), out) for n in TABLES}
        keys = language_keys({n: t for n, t in tables.items() if t})
        lang = os.path.join(DATA, "Language.txt")
        have = set()
        if os.path.exists(lang):
            parsed = check_format(lang, Problems())
            have = set(parsed.rows) if parsed else set()
        for k in keys:
            print(k if k in have or not have else f"{k}\t(not in Language.txt yet)")
        return 0
    if argv:
        for path in argv:
            check_format(path, out)
        count = len(argv)
    else:
        tables = {}
        for n in TABLES:
            t = check_format(os.path.join(DATA, n + ".txt"), out)
            if t:
                tables[n] = t
        for t in tables.values():
            check_content(t, tables, out)
        count = len(TABLES)
    for line in out.lines:
        print(line)
    print(f"{count} tables checked, {len(out.lines)} problem(s)")
    return 1 if out.lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
