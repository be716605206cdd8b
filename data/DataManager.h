#pragma once
// DataManager: everything the game reads from its own data files — the tables, parsed once at
// start-up into dictionaries — plus the chapter layout of the 850 levels, the prefix-adding store
// helpers and the many small hand-over values that screens pass to each other across scenes.
#include <map>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "frame/EnumSceneType.h"
#include "frame/Singleton.h"
#include "ui/EnumUIType.h"

class DataManager : public Singleton<DataManager> {
public:
    // ---- static configuration ----
    static inline const std::string SDBNO = "168";  ///< key prefix of every profile value
    static inline bool bisTestPack = false;
    static inline bool isShopAd = false;
    static inline bool bInGameOk = false;
    static inline bool bPc = false;
    static inline bool bbeibaoFlay = true;
    static inline int iSkillOpenType = 1;
    static inline int SelectLevel = 0;
    static inline int iFirstLoginGameLoadCloud = 0;
    static inline std::string umengKey, MACCODE, sale_adKey;
    static inline std::string ChannelId = "desktop";
    // Store pages and the error-report service: settings, empty means "none configured".
    static inline std::string IosAppLink, AndroidAppLink, IosFacebookLink, IosAppIcon, ErrorReportAddress;
    static inline const std::string PAGE_SWITCHIN = "switchin", PAGE_PAY = "pay", PAGE_SPLASH = "splash",
                                    PAGE_HOME = "home", PAGE_MAIN = "main", PAGE_PAUSE = "pause",
                                    PAGE_EXIT = "exit", PAGE_SUCCESS = "success", PAGE_FAIL = "failed",
                                    PAGE_GIFT = "gift";
    static inline std::string Net_Address;

    // ---- tables ----
    DataTable dLoginDataLanguage, dDataLanguage, dDataLanguageStyle, dDataAudio, dBubble, dDataUserLevel,
        dDataSystemConfig, dDataSkillPrice, dDataSkillPriceChina, dDataLevelReward, dDataMapicon, dDataMapReward,
        dDataSignin, dDataSigninCount, dDataSigninGG, dDataSignmap31, dDataSignmap31Reward, dDataSignmap7,
        dDatazhuanpan, dDatazhuanpanMoney, dDataLotteryNameTest, dDataTaskList, dDataTaskList1,
        dDataNewTaskList, dDataBuyDaojuList, dDataBuyDaojuRemark, dDatashoplb, dDataChinaPay,
        dDataChinaBuyLive, dDataPayGold, dDataplayvideo, dDatavideoReward, dDataMapBtnConfig,
        dDataMapBtnConfig_min, dDataLevelTypeAndRemark, dDataHua1, dDataHua2, dDataHua3, dDataHua4, dDataHua5,
        dDataHua6;
    std::map<std::string, std::string> CommodityPricesDic;

    // ---- chapter layout ----
    std::vector<int> LMapBtnCount, LMapStarBtnID, LMapEndBtnID;
    std::map<int, int> dDataLevel_Map;  ///< level id -> chapter counted from 1

    // ---- scene and window flow ----
    EnumSceneType ChangeSceneType = EnumSceneType::None;
    bool bUiIsOpen = false;
    EnumUIType NextOpenUI = EnumUIType::None;
    EnumUIType OpenPlayForLive = EnumUIType::None;
    EnumUIType EBuyLiveSale = EnumUIType::None;
    bool bLoginGame = false, isLaunch = true, bLogo = true, bLogo_ = true, bexitGameScene = false,
         bplayExitMap = false, bAutoPlayGame = false, StarGameFlage = false, bPayState = true;

    // ---- lives and level start ----
    int iLoveMaxAll = 5, iLoveUse = 1;
    int iWinNum = 0, iDareCount = 0, iDareScore = 0, iDareBushu = 0;
    bool bFirstLose = true, bPlayzhizhuOne = true, bShowSkill = false;
    int bForced_guidance = 0;
    bool bopenMaxGuide = false, isUpdateWinData = false, Openplay1 = false, bOpenplay1 = false,
         PlayOpenBuySkill = false, bopenBuySkillUI = false, bopenBuySkillUI1 = false, bNewTaskOpenPlay = false,
         bLevel3OpenPlay = false, bOpenPlayforSign = false;

    // ---- rewards and offers ----
    int iSelectMapRewardID = 1, iLevelRewardID = 0, iLevelRewardCount = 0, iLevelRewardLevelID = 0;
    bool bOpenReward7 = false, bAutoOpen = false, bAutoOpenSigninUI = false, bSigninUICloseOpen = false,
         bRateUsUIOpen = false, bShowHaopingLogin = true, byaping = false, bhaoping = false,
         bCloseSaleOpenPlayUI = false, bClosePlayUIOpenSale = false, bSaleAdPay2 = false,
         SaleChangeMapWin = false, SaleChangeMapLose = false, PlayGameOpenSale = false, bBuyLiveSale = false,
         bBuyLi1 = false, bBuyLi2 = false, bBuyLB = false, bChinaShopUIopen1 = false,
         ChinaShopOpenZuanshi = false, ChinaShopOpen = false, ChinaShopOpendaoju = false,
         ChinaShopbGBBuy = false;
    std::string BuyDaojuID = "";
    bool bcdkeyReward = false;
    std::string cdkeys_key;
    int iNoticePanelType = 0;
    bool bNoticePanelType = false;

    // ---- platform and advertising ----
    bool isrewardad = false, bdownloadgoogle = false, bGooglePay = true;
    std::string sversionCode = "0";
    bool bChinaIos = true, bLiuhai = false, bAdRewardPlay = false, bAdRewardLose = false, bAdRewardHome = false,
         bShowAdisVideo = false, bzhengce = false, bhanguoTestConfig = true, bOpenNewPayMode = true,
         bshowLoginButton = false, bInitUnityConfig1 = false, bInitUnityConfig2 = false,
         bInitUnityConfig3 = false, FacebookLoginLog = false, bclicktow = false, bclickkuaisudianji = false,
         bGrilMoveing = false;

    // ---- other ----
    int ivo_role_shoot = 20, ivo_role_save = 60, ivo_role_cheers = 90;

    // ---- loading ----
    /// Parses one table. With bWWWload the text is sWWWData, otherwise the resource "Data/" + sName.
    /// On failure `ok` is false and `error` names the resource, the line and the problem.
    struct LoadResult {
        bool ok = false;
        std::string error;
    };
    static LoadResult LoadData(const std::string& sPath, const std::string& sName, bool bWWWload,
                               const std::string& sWWWData, DataTable& out);
    /// Parses table text (the same rules, for tests and the loaders above).
    static LoadResult ParseTable(const std::string& sName, const std::string& text, DataTable& out);

    bool LocalStaticLoadDataForLogin();
    bool LocalStaticLoadDataAudio();
    /// Loads every other table in the fixed order; false at the first table that fails.
    bool LocalStaticLoadData();
    void InitMapAndBtnData();
    /// The first table error of this run ("" when every table loaded). Start-up shows it on screen.
    std::string loadError;

    // ---- store helpers: the key gets the profile prefix ----
    void SaveUserDate(const std::string& sKey, int iDate);
    void SaveUserDate(const std::string& sKey, const std::string& sDate);
    void SaveUserDate(const std::string& sKey, float fDate);
    void SaveUserDate(const std::string& sKey, const char* sDate) { SaveUserDate(sKey, std::string(sDate)); }
    int GetUserDataI(const std::string& sKey);
    std::string GetUserDataS(const std::string& sKey);
    float GetUserDataF(const std::string& sKey);

    /// Number of map chapters: iMaxLevelID / 25 + 2 = 36.
    static int UserManagerMapCount();

private:
    bool Load(const std::string& name, DataTable& into);
};
