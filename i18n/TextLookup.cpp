// Text lookup of BaseUIAnimation: every visible text of the game goes through here.
#include <set>
#include <stdexcept>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "store/TestScript.h"
#include "ui/BaseUIAnimation.h"

namespace {
// The search resumes after the inserted text, so a replacement that contains `from` cannot loop
// forever.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    size_t p = 0;
    while ((p = s.find(from, p)) != std::string::npos) {
        s.replace(p, from.size(), to);
        p += to.size();
    }
}


// Looks up a cell; throws with a readable reason, the caller decides what a miss means.
const std::string& Cell(const DataTable& table, const std::string& key, const std::string& column) {
    const DataRow* row = table.Find(key);
    if (!row) throw std::runtime_error("no row \"" + key + "\" in " + table.name);
    if (!row->Has(column)) throw std::runtime_error("no column \"" + column + "\" in " + table.name);
    return row->Get(column);
}

// Throws for a missing or non-numeric cell, which lets SetLanguageFont use it as a plain check
// too.
float Number(const DataRow& row, const std::string& column) {
    if (!row.Has(column)) throw std::runtime_error("no style column \"" + column + "\"");
    auto v = ParseFloat(row.Get(column));
    if (!v) throw std::runtime_error("style column \"" + column + "\" is not a number");
    return *v;
}

// Each part is divided by 255, so "255-128-0" becomes about (1, 0.5, 0) with full alpha. Parts
// after the third are ignored.
hx::Color Rgb(const std::string& text) {
    auto parts = SplitText(text, '-');
    if (parts.size() < 3) throw std::runtime_error("colour \"" + text + "\" is not r-g-b");
    float c[3];
    for (int i = 0; i < 3; ++i) {
        auto v = ParseInt(parts[i]);
        if (!v) throw std::runtime_error("colour \"" + text + "\" is not r-g-b");
        c[i] = *v / 255.f;
    }
    return {c[0], c[1], c[2], 1};
}

// Shared by GetLanguage and SetLanguageFont; their ids start with "get|" and "font|", so the same
// key can be reported once by each.
std::set<std::string>& ReportedKeys() {
    static std::set<std::string> reported;
    return reported;
}

// One line per missing key and column (or broken style), not one per refresh of the screen.
void ReportOnce(const std::string& id, const std::string& line) {
    if (ReportedKeys().insert(id).second) hx::Log::Error(line);
}
}  // namespace

// After this, a text that is still missing is logged once more at its next lookup.
void BaseUIAnimation::ResetLanguageReports() {
    ReportedKeys().clear();
}

// Returns the cell as stored, with markers such as <BR> still in it. An empty key gives an empty
// string without a log line; a missing row or column gives one with a report.
std::string BaseUIAnimation::GetLanguage(const std::string& key) {
    if (key.empty()) return "";
    const auto& table = DataManager::Instance()->dDataLanguage;
    const DataRow* row = table.Find(key);
    if (!row || !row->Has(Language)) {
        ReportOnce("get|" + key + "|" + Language,
                   "Language: no text for key \"" + key + "\" in column \"" + Language + "\"");
        return "";
    }
    return row->Get(Language);
}

// Works in two stages: the translated string first, then, if `isMaxFont` is set, the style row of
// the same key. No failure leaves this function as an exception; a missing text leaves the label
// as it was, and a broken style leaves the new text in its old look.
void BaseUIAnimation::SetLanguageFont(const std::string& key, hx::Text* text, const std::string& levelid,
                                      bool isMaxFont, bool isLoginData) {
    if (key.empty() || !text) return;
    auto* dm = DataManager::Instance();
    try {
        // A copy, so the replacements below do not alter the language table.
        std::string s = Cell(isLoginData ? dm->dLoginDataLanguage : dm->dDataLanguage, key, Language);
        ReplaceAll(s, "<BR>", "\n");
        if (s.find('|') != std::string::npos) ReplaceAll(s, "|", ",");
        // Done last, so the inserted value keeps any "|" of its own. With levelid "12", "Level
        // LEVELID" becomes "Level 12"; with an empty one the marker stays.
        if (!levelid.empty()) ReplaceAll(s, "LEVELID", levelid);
        text->text = s;
        if (!isMaxFont) return;

        const DataRow* style = dm->dDataLanguageStyle.Find(key);
        if (!style) throw std::runtime_error("no style row");
        const auto fontSize = ParseInt(style->Get("FontSize"));
        if (!style->Has("FontSize") || !fontSize)
            throw std::runtime_error("style column \"FontSize\" is not a whole number");
        for (const char* c : {"outColor", "outline", "FaceTexture2D"})
            if (!style->Has(c)) throw std::runtime_error(std::string("no style column \"") + c + "\"");
        // The results of these calls are dropped: they only reject a row whose cells are missing
        // or not numbers.
        Number(*style, "outline");
        Number(*style, "FaceTexture2D");
        Number(*style, "ID_FaceDilate");
        Number(*style, "ID_OutlineSoftness");
        Number(*style, "characterSpacing");
        // The first part is not used; the second and third are the top and bottom of the gradient.
        // "|" separates the colours because "-" already separates the channels inside each.
        auto colour = SplitText(style->Get("Color"), '|');
        if (colour.size() < 3) throw std::runtime_error("style \"Color\" needs three parts");
        const hx::Color top = Rgb(colour[1]), bottom = Rgb(colour[2]);
        auto offset = SplitText(style->Get("VerifyLocal"), '|');
        if (offset.size() < 2) throw std::runtime_error("style \"VerifyLocal\" needs x|y");
        auto ox = ParseFloat(offset[0]), oy = ParseFloat(offset[1]);
        if (!ox || !oy) throw std::runtime_error("style \"VerifyLocal\" is not a number pair");

        // Nothing of the style is written until the whole row has parsed, so a label never ends up
        // half styled.
        text->fontSize = *fontSize;
        text->alignment = hx::TextAlign::MiddleCenter;
        // The face colour comes from the gradient; the text's own colour goes transparent black.
        text->color = hx::Color{0, 0, 0, 0};
        text->gradient = true;
        text->gradientTop = top;
        text->gradientBottom = bottom;
        text->outline = true;
        text->outlineColor = hx::Color::White();
        text->outlineOffset = {*ox, *oy};
        text->fitToContent = true;
    } catch (const std::exception& e) {
        // The reason is part of the id, so a second, different fault of the same key still gets
        // its own line.
        ReportOnce("font|" + key + "|" + Language + "|" + e.what(),
                   std::string("Font ") + e.what() + " key = " + key);
    }
}

// Apart from Thai, the id decides the column name here, so a name such as "it" kept by SetLang
// becomes "English" before it is saved.
void BaseUIAnimation::LoadLanguage() {
    if (LanguageTp != LanguageType::Simplified_Thai) Language = LanguageColumn(LanguageTp);
    TestScript::Instance()->SetString(DataManager::SDBNO + "DB_Language", Language);
}

// Shifts from the current position, so repeated calls add up: two calls with x = 5 move the object
// by 10.
void BaseUIAnimation::VerifyLocalPosition(hx::GameObject* obj, float x, float y) {
    if (obj) obj->transform.localPosition += hx::Vec3{x, y, 0};
}
