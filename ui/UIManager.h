#pragma once
// UIManager: the pop-up windows. Each window is a template under "Prefabs/UI/", made on request,
// driven by its BaseUI component and tracked by id while it is open. While one managed window is
// open a second one does not open (the single-window rule, DataManager::bUiIsOpen); a few windows
// may open over others.
#include <any>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "frame/Singleton.h"
#include "ui/EnumUIType.h"

class BaseUI;

class UIManager : public Singleton<UIManager> {
  public:
    /// A window waiting to be made.
    struct UIInfoData {
        EnumUIType UIType = EnumUIType::None;
        std::string ScriptType;  ///< component to add to a template without one (always empty here)
        std::string Path;
        std::vector<std::any> UIParams;
    };

    std::map<EnumUIType, hx::Ref<hx::GameObject>> dicOpenUIs;
    std::vector<UIInfoData> stackOpenUIs;  ///< a stack: the last pushed is made first
    EnumUIType OtherOpenUI = EnumUIType::None;
    /// Windows to open again when the window in front of them closes (slots 0..4 used; 0 and -1
    /// both mean empty).
    static inline std::array<EnumUIType, 10> oldUI = {};
    static inline EnumUIType MemoryUI = EnumUIType::None;

    void Init() override;
    /// Forgets the remembered windows and every screen hook (a test reset).
    static void ResetStatics();

    /// Opens one window, with every guard (the single-window rule among them).
    void OpenUI(EnumUIType id, std::vector<std::any> params = {});
    /// Opens several windows at once, without the single-window guards.
    void OpenUI(const std::vector<EnumUIType>& ids);
    void OpenUI(bool _isCloseOthers, const std::vector<EnumUIType>& _uiTypes,
                std::vector<std::any> _uiParams);
    void OpenUICloseOthers(const std::vector<EnumUIType>& ids);
    void OpenUICloseOthers(EnumUIType id, std::vector<std::any> params);

    /// Closes the open window of that id, if any; clears the single-window flag unless the id is
    /// GuideMinUI or bDouble is set.
    void CloseUI(EnumUIType id, bool bDouble = false);
    /// Closes a given window object and opens a remembered window again.
    void CloseUI(EnumUIType id, hx::GameObject* _uiObj);
    void CloseUI(const std::vector<EnumUIType>& ids);
    /// Closes every open window except the loading cover, which stays up but is no longer tracked.
    void CloseUIAll();

    /// The open window of that id, or null (logged).
    hx::GameObject* GetUIObject(EnumUIType id);
    template <class T>
    T* GetUI(EnumUIType id) {
        hx::GameObject* go = GetUIObject(id);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool IsOpen(EnumUIType id) const;
    /// True when the window's template exists (there is nothing to load ahead here).
    bool PreloadUI(EnumUIType id);
    void PreloadUI(const std::vector<EnumUIType>& ids);

    /// Makes every pending window, the last pushed first, before yielding once.
    hx::Routine AsyncLoadData();

  private:
    void Push(EnumUIType id, std::vector<std::any> params);
    void MarkOpenAndLoad();
    void CloseUIObject(EnumUIType id, hx::GameObject* obj, bool reopenRemembered);
    std::set<std::string> reportedMissing_;
};
