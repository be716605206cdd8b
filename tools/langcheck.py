#!/usr/bin/env python3
"""Checks the language tables before they ship.

    python3 tools/langcheck.py             check the tables under assets/Data and docs/language-keys.md
    python3 tools/langcheck.py --self-test prove on small broken tables that each check fires

What it checks, because the game's table reader trusts these files and a slip
shows up on a player's screen, not in a log:
- Language.txt and LanguageLogin.txt: UTF-8, "\\n" line ends, the exact column
  line, eleven non-empty cells per row, the trailing "|", no duplicate or empty
  keys, no blank lines in the middle (each would become a row with the empty key).
- Placeholders: "LEVELID", "%s" and "A1".."A4" appear the same number of times
  in every column of a row, so no language loses the level number or a price.
- "<BR>": well formed, at most three per cell, and about as many in every column.
- Each column holds its own script: no Latin words left in the Chinese, Japanese,
  Korean, Russian or Thai columns (beyond the game name and placeholders), no
  simplified-only characters in Traditional_Chinese and none of the
  traditional-only ones in Simplified_Chinese. A French, German, Spanish or
  Portuguese cell equal to the English one is a warning unless it is a word the
  language shares with English ("OK", "Combo", "Level" ...).
- LanguageStyle_Simplified_Chinese.txt: the style columns with cells the text
  styling reads as numbers, colours and offsets; every styled key exists.
- docs/language-keys.md lists exactly the keys the tables hold.

Exit status 1 when an error was found; warnings alone keep 0.
"""

import os
import re
import sys

LANG_COLUMNS = [
    "Simplified_Chinese", "English", "French", "German", "Japanese", "Korean",
    "Spanish", "Portuguese", "Russian", "Thai", "Traditional_Chinese",
]
LANG_HEADER = "key|" + "|".join(LANG_COLUMNS) + "|"
STYLE_COLUMNS = [
    "Color", "outColor", "outline", "FontSize", "VerifyLocal", "FaceTexture2D",
    "ID_FaceDilate", "ID_OutlineSoftness", "characterSpacing",
]
STYLE_HEADER = "key," + ",".join(STYLE_COLUMNS) + ","

PLACEHOLDERS = ["LEVELID", "%s", "A1", "A2", "A3", "A4"]
MAX_BR_PER_CELL = 3

# Words a non-Latin column may carry in Latin letters: the game's name and the markers.
LATIN_ALLOWED = {"Hexpop", "LEVELID", "BR"}
# Words French, German, Spanish and Portuguese share with English as they are.
SHARED_WORDS = {"ok", "combo", "level", "score", "shop", "packs", "super", "bonus", "boss", "ticket", "tickets"}

# Characters that exist only in one of the two Chinese scripts (each pair's other form is in the other set).
SIMPLIFIED_ONLY = set(
    "这们个时关说钻币礼级务签领击发门间过还进东车马鸟鱼龙爱让给别吗对应实点当现网视频获购买卖设语选择连续满"
    "无气乐书页红绿蓝云岛湾从丛极灯镇奖种厉赢输钱钟铁锁链宝剑尽动转轮盘数试载听脑样经总讯图园头"
    "习闯华丽战斗胜败带达开边远运将专业壳冲决净凤刘齐蜗虫萤韩泻")
TRADITIONAL_ONLY = set(
    "這們個時關說鑽幣禮級務簽領擊發門間過還進東車馬鳥魚龍愛讓給別嗎對應實點當現網視頻獲購買賣設語選擇連續滿"
    "無氣樂書頁紅綠藍雲島灣從叢極燈鎮獎種厲贏輸錢鐘鐵鎖鏈寶劍盡動轉輪盤數試載聽腦樣經總訊圖園頭"
    "習闖華麗戰鬥勝敗帶達開邊遠運將專業殼衝決淨鳳劉齊蝸蟲螢韓瀉鬱")

SCRIPT_RANGES = {
    "Simplified_Chinese": [(0x4E00, 0x9FFF)],
    "Traditional_Chinese": [(0x4E00, 0x9FFF)],
    "Japanese": [(0x3040, 0x30FF), (0x4E00, 0x9FFF)],
    "Korean": [(0xAC00, 0xD7A3)],
    "Russian": [(0x0400, 0x04FF)],
    "Thai": [(0x0E00, 0x0E7F)],
}


class Report:
    def __init__(self):
        self.errors = []
        self.warnings = []

    def error(self, where, line, text):
        self.errors.append(f"{where}:{line}: {text}")

    def warn(self, where, line, text):
        self.warnings.append(f"{where}:{line}: warning: {text}")


def split_lines(raw, where, report):
    """Decodes a table file and returns its lines (without the final empty one)."""
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as err:
        report.error(where, 0, f"not UTF-8 ({err})")
        return None
    if text.startswith("\ufeff"):
        report.error(where, 1, "starts with a byte-order mark; the reader would take it into the comment line only "
                     "by luck, remove it")
    if "\r" in text:
        report.error(where, 0, "contains \\r: lines must end with \\n alone")
        text = text.replace("\r", "")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    else:
        report.error(where, len(lines), "last line does not end with \\n")
    return lines


def has_script(cell, column):
    ranges = SCRIPT_RANGES.get(column)
    if not ranges:
        return True
    return any(lo <= ord(ch) <= hi for ch in cell for lo, hi in ranges)


def strip_markers(cell):
    out = cell.replace("<BR>", " ")
    for token in PLACEHOLDERS:
        out = out.replace(token, " ")
    return out


def check_cells(key, cells, where, lineno, report):
    english = cells[LANG_COLUMNS.index("English")]

    for token in PLACEHOLDERS:
        counts = [cell.count(token) for cell in cells]
        if len(set(counts)) > 1:
            missing = [LANG_COLUMNS[i] for i, n in enumerate(counts) if n != counts[1]]
            report.error(where, lineno, f"{key}: \"{token}\" appears {counts[1]} time(s) in English but differs in "
                         + ", ".join(missing))

    br_counts = []
    for column, cell in zip(LANG_COLUMNS, cells):
        if re.search(r"<\s*/?\s*br\s*/?\s*>|<br|br>", cell.replace("<BR>", ""), re.IGNORECASE):
            report.error(where, lineno, f"{key}: malformed line break in {column} (write <BR>)")
        br_counts.append(cell.count("<BR>"))
        if cell.count("<BR>") > MAX_BR_PER_CELL:
            report.error(where, lineno, f"{key}: {cell.count('<BR>')} line breaks in {column}, at most "
                         f"{MAX_BR_PER_CELL} fit a window")
        if cell.startswith("<BR>") or cell.endswith("<BR>"):
            report.error(where, lineno, f"{key}: {column} starts or ends with <BR>")
    if max(br_counts) - min(br_counts) > 1:
        report.error(where, lineno, f"{key}: line breaks per column differ too much: "
                     + ", ".join(f"{c}={n}" for c, n in zip(LANG_COLUMNS, br_counts)))

    english_words = strip_markers(english)
    for column, cell in zip(LANG_COLUMNS, cells):
        bare = strip_markers(cell)
        if column in SCRIPT_RANGES:
            latin = [w for w in re.findall(r"[A-Za-z]{2,}", bare) if w not in LATIN_ALLOWED]
            if latin:
                report.error(where, lineno, f"{key}: Latin word(s) {', '.join(latin)} in {column}")
            if re.search(r"[A-Za-z\u0400-\u04FF\u0E00-\u0E7F\uAC00-\uD7A3\u3040-\u9FFF]", bare) and not has_script(
                    bare, column):
                report.error(where, lineno, f"{key}: {column} holds no {column} writing")
        elif column != "English" and cell == english:
            words = {w.lower() for w in re.findall(r"[^\W\d_]+", english_words)}
            if words - SHARED_WORDS:
                report.warn(where, lineno, f"{key}: {column} is the same as English (\"{cell}\")")
        if column == "Traditional_Chinese":
            wrong = sorted(set(cell) & SIMPLIFIED_ONLY)
            if wrong:
                report.error(where, lineno, f"{key}: simplified character(s) {''.join(wrong)} in Traditional_Chinese")
        if column == "Simplified_Chinese":
            wrong = sorted(set(cell) & TRADITIONAL_ONLY)
            if wrong:
                report.error(where, lineno, f"{key}: traditional character(s) {''.join(wrong)} in Simplified_Chinese")


def check_language_table(raw, where, report):
    """Returns {key: [cells]} of a "|" language table, reporting every problem found."""
    rows = {}
    seen = set()
    lines = split_lines(raw, where, report)
    if lines is None:
        return rows
    if len(lines) < 2:
        report.error(where, len(lines), "needs a comment line and the column line")
        return rows
    if lines[1] != LANG_HEADER:
        report.error(where, 2, f"column line must be exactly: {LANG_HEADER}")
    for index, line in enumerate(lines[2:], start=3):
        if line == "":
            report.error(where, index, "blank line (the reader would make it a row with the empty key)")
            continue
        fields = line.split("|")
        key = fields[0]
        if key == "" or key != key.strip() or re.search(r"\s", key):
            report.error(where, index, f"bad key {key!r}")
        if key in seen:
            report.error(where, index, f"duplicate key {key}")
        seen.add(key)
        if fields[-1] != "":
            count = "" if len(fields) - 1 == len(LANG_COLUMNS) else f" ({len(fields) - 1} cells)"
            report.error(where, index, f"{key}: line must end with \"|\"{count}")
            continue
        if len(fields) != len(LANG_COLUMNS) + 2:
            report.error(where, index, f"{key}: {len(fields) - 2} cells, expected {len(LANG_COLUMNS)}")
            continue
        cells = fields[1:-1]
        bad_cell = False
        for column, cell in zip(LANG_COLUMNS, cells):
            if cell.strip() == "":
                report.error(where, index, f"{key}: empty {column} cell")
                bad_cell = True
            elif cell != cell.strip():
                report.error(where, index, f"{key}: {column} cell has leading or trailing spaces")
        rows[key] = cells
        if not bad_cell:
            check_cells(key, cells, where, index, report)
    return rows


def parse_number(text):
    try:
        return float(text)
    except ValueError:
        return None


def check_rgb(text):
    parts = text.split("-")
    return len(parts) == 3 and all(p.isdigit() and 0 <= int(p) <= 255 for p in parts)


def check_style_table(raw, where, language_keys, report):
    rows = {}
    lines = split_lines(raw, where, report)
    if lines is None:
        return rows
    if len(lines) < 2 or lines[1] != STYLE_HEADER:
        report.error(where, 2, f"column line must be exactly: {STYLE_HEADER}")
    for index, line in enumerate(lines[2:], start=3):
        if line == "":
            report.error(where, index, "blank line (the reader would make it a row with the empty key)")
            continue
        fields = line.split(",")
        key = fields[0]
        if len(fields) != len(STYLE_COLUMNS) + 2 or fields[-1] != "":
            report.error(where, index, f"{key}: expected {len(STYLE_COLUMNS)} cells and a trailing \",\"")
            continue
        if key in rows:
            report.error(where, index, f"duplicate key {key}")
        cell = dict(zip(STYLE_COLUMNS, fields[1:-1]))
        rows[key] = cell
        if key not in language_keys:
            report.error(where, index, f"{key}: styled key is not in the Language table")
        color = cell["Color"].split("|")
        if len(color) != 3 or not check_rgb(color[1]) or not check_rgb(color[2]):
            report.error(where, index, f"{key}: Color must be \"tag|r-g-b|r-g-b\" (top and bottom colour, 0..255)")
        if not check_rgb(cell["outColor"]):
            report.error(where, index, f"{key}: outColor must be \"r-g-b\"")
        if not cell["FontSize"].isdigit() or not 10 <= int(cell["FontSize"]) <= 120:
            report.error(where, index, f"{key}: FontSize must be a whole number from 10 to 120")
        offset = cell["VerifyLocal"].split("|")
        if len(offset) != 2 or any(parse_number(p) is None for p in offset):
            report.error(where, index, f"{key}: VerifyLocal must be \"x|y\" (outline offset)")
        if not cell["FaceTexture2D"].isdigit():
            report.error(where, index, f"{key}: FaceTexture2D must be a picture index (whole number)")
        for column in ("outline", "ID_FaceDilate", "ID_OutlineSoftness", "characterSpacing"):
            if parse_number(cell[column]) is None:
                report.error(where, index, f"{key}: {column} must be a number")
    return rows


def keys_in_doc(text):
    """Keys named as `KEY` in the first cell of the doc's tables whose first column is "Key"."""
    found = {}
    in_key_table = False
    for lineno, line in enumerate(text.split("\n"), start=1):
        if not line.startswith("|"):
            in_key_table = False
            continue
        if re.match(r"\|\s*Key\s*\|", line):
            in_key_table = True
            continue
        match = re.match(r"\|\s*`([^`]+)`\s*\|", line)
        if in_key_table and match:
            found.setdefault(match.group(1), lineno)
    return found


def check_doc(text, where, table_keys, report):
    documented = keys_in_doc(text)
    for key, lineno in documented.items():
        if key not in table_keys:
            report.error(where, lineno, f"{key} is documented but in no language table")
    for key in sorted(set(table_keys) - set(documented)):
        report.error(where, 0, f"{key} ({table_keys[key]}) is missing from the key list")


def run(root):
    report = Report()
    data = os.path.join(root, "assets", "Data")
    paths = {
        "Language": os.path.join(data, "Language.txt"),
        "LanguageLogin": os.path.join(data, "LanguageLogin.txt"),
        "Style": os.path.join(data, "LanguageStyle_Simplified_Chinese.txt"),
        "Doc": os.path.join(root, "docs", "language-keys.md"),
    }
    contents = {}
    for name, path in paths.items():
        try:
            with open(path, "rb") as handle:
                contents[name] = handle.read()
        except OSError as err:
            report.error(os.path.relpath(path, root), 0, f"cannot read ({err.strerror})")
    rel = {name: os.path.relpath(path, root) for name, path in paths.items()}

    table_keys = {}
    language = {}
    if "Language" in contents:
        language = check_language_table(contents["Language"], rel["Language"], report)
        table_keys.update({k: "Language" for k in language})
    if "LanguageLogin" in contents:
        login = check_language_table(contents["LanguageLogin"], rel["LanguageLogin"], report)
        if "Login_Play" not in login:
            report.error(rel["LanguageLogin"], 0, "the login scene asks for \"Login_Play\"")
        for key in login:
            if key in table_keys:
                report.error(rel["LanguageLogin"], 0, f"{key} is in both language tables; keep it in one")
            table_keys.setdefault(key, "LanguageLogin")
    if "Style" in contents:
        check_style_table(contents["Style"], rel["Style"], language, report)
    if "Doc" in contents:
        check_doc(contents["Doc"].decode("utf-8", "replace"), rel["Doc"], table_keys, report)

    for line in report.warnings:
        print(line)
    for line in report.errors:
        print(line, file=sys.stderr)
    print(f"langcheck: {len(language)} keys in Language, {len(table_keys) - len(language)} in LanguageLogin; "
          f"{len(report.errors)} error(s), {len(report.warnings)} warning(s)")
    return 1 if report.errors else 0


def self_test():
    """Feeds small broken tables to the checks and insists each fault is named."""
    header = "comment\n" + LANG_HEADER + "\n"
    good = ["你好", "Hello", "Bonjour", "Hallo", "こんにちは", "안녕", "Hola", "Olá", "Привет", "สวัสดี", "你好"]

    def row(key, cells):
        return key + "|" + "|".join(cells) + "|\n"

    def with_cell(column, text):
        cells = list(good)
        cells[LANG_COLUMNS.index(column)] = text
        return cells

    cases = [
        ("clean table", header + row("Hi", good), None),
        ("ten cells", header + "Hi|" + "|".join(good[:10]) + "|\n", "10 cells"),
        ("no trailing bar", header + "Hi|" + "|".join(good) + "\n", "must end with"),
        ("duplicate key", header + row("Hi", good) + row("Hi", good), "duplicate key Hi"),
        ("short duplicate", header + row("Hi", good) + "Hi|x|y|\n", "duplicate key Hi"),
        ("blank line", header + row("Hi", good) + "\n" + row("Yo", good), "blank line"),
        ("empty cell", header + row("Hi", with_cell("Thai", " ")), "empty Thai cell"),
        ("wrong header", "comment\nkey|English|\n" + row("Hi", good), "column line must be exactly"),
        ("crlf", (header + row("Hi", good)).replace("\n", "\r\n"), "contains \\r"),
        ("no final newline", header + row("Hi", good).rstrip("\n"), "does not end with"),
        ("level id lost", header + row("T", [c + " LEVELID" for c in good[:8]] + good[8:9] +
                                        [c + " LEVELID" for c in good[9:]]), "\"LEVELID\" appears 1 time(s)"),
        ("price lost", header + row("P", [c + " A1" for c in good[:3]] + good[3:4] + [c + " A1" for c in good[4:]]),
         "\"A1\" appears 1 time(s) in English but differs in German"),
        ("too many breaks", header + row("B", [c + "<BR>x<BR>y<BR>z<BR>w" for c in good]), "line breaks in"),
        ("break mismatch", header + row("B", with_cell("French", "a<BR>b<BR>c")), "differ too much"),
        ("lowercase break", header + row("B", with_cell("Spanish", "a<br>b")), "malformed line break"),
        ("english left in japanese", header + row("J", with_cell("Japanese", "Hello")), "Latin word(s) Hello"),
        ("game name allowed", header + row("J", with_cell("Korean", "Hexpop 안녕")), None),
        ("simplified in traditional", header + row("Z", with_cell("Traditional_Chinese", "这关")),
         "simplified character(s)"),
        ("traditional in simplified", header + row("Z", with_cell("Simplified_Chinese", "這關")),
         "traditional character(s)"),
        ("thai column in english", header + row("T", with_cell("Thai", "Привет")), "holds no Thai writing"),
    ]
    failures = 0
    for name, text, expected in cases:
        report = Report()
        check_language_table(text.encode("utf-8"), "fixture", report)
        messages = report.errors
        if expected is None and messages:
            print(f"self-test {name}: expected no error, got {messages}")
            failures += 1
        elif expected is not None and not any(expected in m for m in messages):
            print(f"self-test {name}: expected an error with {expected!r}, got {messages}")
            failures += 1

    same = Report()
    check_language_table((header + row("S", with_cell("French", "Hello"))).encode(), "fixture", same)
    shared = Report()
    check_language_table((header + row("S", ["连击", "Combo", "Combo", "Combo", "コンボ", "콤보", "Combo", "Combo",
                                              "Комбо", "คอมโบ", "連擊"])).encode(), "fixture", shared)
    if not any("same as English" in w for w in same.warnings) or shared.warnings:
        print(f"self-test same-as-English: got {same.warnings} and {shared.warnings}")
        failures += 1

    style_header = "comment\n" + STYLE_HEADER + "\n"
    style_cases = [
        ("clean style", "T,1|255-240-120|255-170-40,120-60-10,2,48,2|-2,1,0,0.1,2,\n", None),
        ("bad colour", "T,1|255-240|255-170-40,120-60-10,2,48,2|-2,1,0,0.1,2,\n", "Color must be"),
        ("bad size", "T,1|255-240-120|255-170-40,120-60-10,2,big,2|-2,1,0,0.1,2,\n", "FontSize"),
        ("unknown key", "U,1|255-240-120|255-170-40,120-60-10,2,48,2|-2,1,0,0.1,2,\n", "not in the Language"),
        ("bad number", "T,1|255-240-120|255-170-40,120-60-10,2,48,2|-2,1,x,0.1,2,\n", "ID_FaceDilate"),
    ]
    for name, body, expected in style_cases:
        report = Report()
        check_style_table((style_header + body).encode(), "fixture", {"T": good}, report)
        if (expected is None) != (not report.errors) or (
                expected is not None and not any(expected in m for m in report.errors)):
            print(f"self-test {name}: expected {expected!r}, got {report.errors}")
            failures += 1

    doc = Report()
    doc_text = ("| Marker | Use |\n|---|---|\n| `LEVELID` | level |\n\n"
                "| Key | Use |\n|---|---|\n| `Hi` | greeting |\n| `Gone` | old |\n")
    check_doc(doc_text, "doc", {"Hi": "Language", "New": "Language"}, doc)
    if (not any("Gone is documented" in m for m in doc.errors) or not any("New (Language)" in m for m in doc.errors)
            or any("LEVELID" in m for m in doc.errors)):
        print(f"self-test doc: got {doc.errors}")
        failures += 1

    print(f"langcheck self-test: {failures} failure(s)")
    return 1 if failures else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return run(root)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
