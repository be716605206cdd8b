/*
 * Turns a window id into its template path: the common prefix plus either an entry from a small
 * table of exceptions or the id's own enumeration name.
 */
#include "ui/UIPathDefines.h"

#include <map>

std::string UIPathDefines::GetPrefabPathByType(EnumUIType id) {
    static const std::map<EnumUIType, std::string> special = {
        {EnumUIType::TestOne, "TestUIOne"},
        {EnumUIType::TestTwo, "TestUITwo"},
        {EnumUIType::LoadingbyIn, "LoadingUIByIn"},
        {EnumUIType::LoadingbyOut, "LoadingUIByOut"},
        {EnumUIType::HuaZhanbu, "HuaZhanbuUI"},
        {EnumUIType::GGqiandaoUI, "GGqiandao"},
        {EnumUIType::BuyGoldUIByDiamonds, "BuyGoldSonByDiamonds/BuyGoldUIByDiamonds"},
        {EnumUIType::SigninUI, "Signin/SigninUI"},
        {EnumUIType::ShopUI, "Shop/ShopUI"},
        {EnumUIType::NovicepacksUI, "Novicepacks/NovicepacksUI"},
        {EnumUIType::FirstPacksUI, "FirstPacks/FirstPacks"},
        {EnumUIType::BuyDiamondUI, "BuyDiamondUI/BuyDiamondUI"},
        {EnumUIType::EnSuperSale, "SuperSale/SuperSale"},
        {EnumUIType::EnBuyLives, "BuyLives/BuyLives"},
        {EnumUIType::EnConnectFacebook, "ConnectFacebook/ConnectFacebook"},
        {EnumUIType::EnFirstInvite, "FirstInvite/FirstInvite"},
        {EnumUIType::EnSendLives, "SendLives/SendLives"},
    };
    const int i = static_cast<int>(id);
    // An id out of range gets no prefix either, so callers can test for an empty path.
    if (i < 0 || i >= kEnumUITypeCount) return "";
    // ShopUI is listed, giving "Prefabs/UI/Shop/ShopUI"; an unlisted id such as MessageUI falls
    // back to the prefix plus EnumUITypeName(id).
    auto it = special.find(id);
    return UI_PREFAB + (it != special.end() ? it->second : std::string(EnumUITypeName(id)));
}
