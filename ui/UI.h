#pragma once
// UI: the panel stack of the newer dialogs. Panels are listed in the resource "Data/UIPanelType"
// (panel name -> template path), made once under the scene's "Canvas", cached, and shown as a
// stack: the panel on top takes the taps, the ones below slide out of the way, and a full-screen
// mask dims whatever is behind. Panel types queued in `listType` open when the stack empties.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "ui/UIPanelInfo.h"
#include "ui/UIPanelType.h"

class BasePanel;

class UI {
  public:
    static inline const std::string kPanelListResource = "Data/UIPanelType";

    UI();
    static UI* Instance();
    static void ResetInstance();

    /// Reads the panel list. False with `error` naming the resource and the problem; the paths
    /// read so far are dropped, so a broken list opens no panel rather than some.
    bool LoadPanelList(std::string& error);
    /// Parses panel list JSON (the rules of LoadPanelList, for tests and tools).
    static bool ParsePanelList(const std::string& source, const std::string& text,
                               std::vector<UIPanelInfo>& out, std::string& error);

    /// Shows the panel of `type` on top, pausing the one below; `list` is queued to open later.
    void OpenPanel(UIPanelType type, const std::vector<UIPanelType>& list = {});
    /// Takes the top panel off (with its slide when isShowExit); unless clearAllUI, the next one
    /// resumes, or the first queued type opens when the stack is empty.
    void ClosePanel(bool isShowExit = true, bool clearAllUI = false);
    /// Empties the stack and the queued list without touching the panels.
    void ClearUI();
    UIPanelType GetTopPanelType() const;
    int GetPanelCount() const { return static_cast<int>(panelStack.size()); }
    bool IsInStack(UIPanelType type) const;
    void HideMask();

    std::map<UIPanelType, std::string> panelPathDict;
    std::map<UIPanelType, hx::Ref<BasePanel>> panelDict;
    std::vector<hx::Ref<BasePanel>> panelStack;  ///< back() is the top
    std::vector<UIPanelType> listType;
    hx::Ref<hx::GameObject> canvas;
    hx::Ref<hx::GameObject> mask;

  private:
    void FindCanvas();
    void DropDeadPanels();
    BasePanel* GetPanel(UIPanelType type);
    std::set<std::string> reported_;
};
