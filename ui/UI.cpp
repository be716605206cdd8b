/*
 * Shows dialogs as a stack over one shared mask. Construction registers the templates and reads
 * the list of panel paths; OpenPanel then pauses the top panel, takes the new one from the cache
 * or makes it, and pushes it. ClosePanel pops the top and either resumes the panel below or opens
 * the next queued type. Canvas, mask and panels are Refs that turn null with their scene, so
 * opening and closing both begin by dropping dead entries.
 */
#include "ui/UI.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/Services.h"
#include "ui/BasePanel.h"
#include "ui/UiHooks.h"
#include "ui/UiKit.h"
#include "ui/UiTemplates.h"
#include "ui/UiBuild.h"

namespace {
std::unique_ptr<UI> g_ui;
}  // namespace

UI::UI() {
    UiTemplates::Register();
    std::string error;
    if (!LoadPanelList(error)) hx::Log::Error(error);
}

UI* UI::Instance() {
    if (!g_ui) g_ui = std::make_unique<UI>();
    return g_ui.get();
}

void UI::ResetInstance() {
    g_ui.reset();
}

bool UI::ParsePanelList(const std::string& source, const std::string& text, std::vector<UIPanelInfo>& out,
                        std::string& error) {
    out.clear();
    // Each failure goes through here, so a false result comes with an empty list and an error that
    // names the source.
    auto fail = [&](const std::string& why) {
        error = source + ": " + why;
        out.clear();
        return false;
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object() || !doc.contains("infoList") || !doc["infoList"].is_array())
        return fail("needs an object with the array \"infoList\"");
    std::set<UIPanelType> seen;
    const auto& list = doc["infoList"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const std::string where = "infoList[" + std::to_string(i) + "]";
        // The types are checked before the get calls below, which throw on anything but a string;
        // the catch above covers the parse alone.
        if (!e.is_object() || !e.contains("panelTypeString") || !e["panelTypeString"].is_string() ||
            !e.contains("path") || !e["path"].is_string())
            return fail(where + " needs the strings \"panelTypeString\" and \"path\"");
        UIPanelInfo info;
        info.panelTypeString = e["panelTypeString"].get<std::string>();
        info.path = e["path"].get<std::string>();
        auto type = UIPanelTypeFromName(info.panelTypeString);
        if (!type) return fail(where + ": no panel type is named \"" + info.panelTypeString + "\"");
        if (info.path.empty()) return fail(where + " (" + info.panelTypeString + ") has an empty path");
        // A repeated type would otherwise replace the earlier path without notice when
        // LoadPanelList fills the map.
        if (!seen.insert(*type).second)
            return fail(where + ": panel type \"" + info.panelTypeString + "\" is listed twice");
        info.panelType = *type;
        out.push_back(std::move(info));
    }
    return true;
}

bool UI::LoadPanelList(std::string& error) {
    panelPathDict.clear();
    auto text = hx::Resources::LoadText(kPanelListResource);
    if (!text) {
        error = kPanelListResource + ": the panel list could not be found";
        return false;
    }
    std::vector<UIPanelInfo> infos;
    if (!ParsePanelList(kPanelListResource, *text, infos, error)) return false;
    for (auto& info : infos) panelPathDict[info.panelType] = info.path;
    return true;
}

void UI::FindCanvas() {
    if (canvas && mask) return;
    // Canvas and mask are checked separately, because the mask can be missing from a canvas that
    // is still alive.
    if (!canvas) {
        hx::GameObject* c = hx::GameObject::FindAny("Canvas");
        if (!c) c = UiBuild::Canvas("Canvas", 50);
        canvas = c;
    }
    hx::GameObject* m = canvas->Find("Mask");
    if (!m) {
        m = UiKit::DimMask(canvas.get(), "Mask")->gameObject;
        m->SetActive(false);
    }
    mask = m;
}

void UI::DropDeadPanels() {
    // Panels die with their scene; the stack never keeps a panel that is gone.
    std::erase_if(panelStack, [](const hx::Ref<BasePanel>& p) { return !p; });
    // The cache is pruned too, so GetPanel makes a fresh panel for a type whose old one died.
    std::erase_if(panelDict, [](const auto& kv) { return !kv.second; });
}

// Returns the cached panel or makes one under the canvas, so FindCanvas has to run first. The
// result is null when the path, the template or its BasePanel is missing; reported_ keeps a
// repeated failure from being logged again.
BasePanel* UI::GetPanel(UIPanelType type) {
    if (auto it = panelDict.find(type); it != panelDict.end() && it->second) return it->second.get();
    auto path = panelPathDict.find(type);
    const std::string name = UIPanelTypeName(type);
    if (path == panelPathDict.end()) {
        if (reported_.insert(name).second) hx::Log::Error("UI: the panel list has no path for panel " + name);
        return nullptr;
    }
    hx::GameObject* go = hx::Resources::HasPrefab(path->second)
                             ? hx::Resources::InstantiatePrefab(path->second, canvas.get())
                             : nullptr;
    BasePanel* panel = go ? go->GetComponent<BasePanel>() : nullptr;
    if (!panel) {
        if (reported_.insert(path->second).second)
            hx::Log::Error("UI: no panel template \"" + path->second + "\" for panel " + name);
        // A template without a BasePanel has already been instantiated, and would stay on the
        // canvas if it were not destroyed here.
        if (go) hx::Destroy(go);
        return nullptr;
    }
    panelDict[type] = panel;
    return panel;
}

void UI::OpenPanel(UIPanelType type, const std::vector<UIPanelType>& list) {
    DropDeadPanels();
    FindCanvas();
    UiHooks::Call(UiHooks::CloseMapCornerMenus);
    const bool guide = type == UIPanelType::GuideMinPanel || type == UIPanelType::GuideMaxPanel;
    mask->SetActive(!guide);
    if (!panelStack.empty()) {
        // The panel asked for is already on top, so it is neither paused nor entered again, and
        // `list` is not queued.
        if (panelStack.back()->GetUIPanelType() == type) return;
        panelStack.back()->OnPauseBase();
    }
    BasePanel* panel = GetPanel(type);
    if (!panel) {
        // Nothing to show: the panel below comes back rather than staying paused behind the mask.
        if (!panelStack.empty())
            panelStack.back()->OnResumeBase();
        else if (!guide)
            mask->SetActive(false);
        return;
    }
    // The mask dims everything behind the newest panel.
    mask->SetAsLastSibling();
    // Moved after the mask, which gives the order older panels, mask, new panel; the other way
    // round the mask would cover the new panel.
    panel->gameObject->SetAsLastSibling();
    panel->OnEnterBase(type);
    listType.insert(listType.end(), list.begin(), list.end());
    panelStack.push_back(panel);
    Services::Get().Event("OpenPanel:" + UIPanelTypeName(type));
}

void UI::ClosePanel(bool isShowExit, bool clearAllUI) {
    DropDeadPanels();
    if (panelStack.empty()) return;
    BasePanel* top = panelStack.back().get();
    panelStack.pop_back();
    // Worked out after the pop and with the queue in view. Closing the last panel while one type
    // is queued gives false, because the mask is still needed for the panel that opens next.
    const bool closeMask = panelStack.empty() && listType.empty();
    top->OnExitBase(isShowExit, closeMask);
    if (clearAllUI) return;
    if (panelStack.empty() && !listType.empty()) {
        const UIPanelType next = listType.front();
        // Taken off the queue before it opens, so the same type does not come up again at the next
        // close.
        listType.erase(listType.begin());
        OpenPanel(next, {});
    } else if (!panelStack.empty()) {
        panelStack.back()->OnResumeBase();
    }
}

void UI::ClearUI() {
    panelStack.clear();
    listType.clear();
}

UIPanelType UI::GetTopPanelType() const {
    // Searches from the top and steps over dead Refs, as a const method cannot prune the stack.
    for (auto it = panelStack.rbegin(); it != panelStack.rend(); ++it)
        if (*it) return (*it)->GetUIPanelType();
    return UIPanelType::NONE;
}

bool UI::IsInStack(UIPanelType type) const {
    for (auto& p : panelStack)
        if (p && p->GetUIPanelType() == type) return true;
    return false;
}

void UI::HideMask() {
    if (mask) mask->SetActive(false);
}
