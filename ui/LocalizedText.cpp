/*
 * Ties a refresh callback to the component's lifetime, so the font and text lookup runs again for
 * each language refresh.
 */
#include "ui/LocalizedText.h"

#include <algorithm>

#include "engine/Font.h"
#include "i18n/Localization.h"
#include "ui/BaseUIAnimation.h"

void LocalizedText::Awake() {
    hx::Ref<LocalizedText> self = this;
    // The Ref turns null once this component is gone, which makes a late callback do nothing.
    refreshId_ = Localization::AddTextRefresh([self] {
        if (self) self->Refresh();
    });
}

void LocalizedText::OnDestroy() {
    Localization::RemoveTextRefresh(refreshId_);
}

void LocalizedText::Refresh() {
    if (auto* t = GetComponent<hx::Text>())
        BaseUIAnimation::SetLanguageFont(key, t, levelid, isMaxFont, isLoginData);
}

void LocalizedText::Set(const std::string& newKey, const std::string& newLevelid) {
    key = newKey;
    levelid = newLevelid;
    Refresh();
}
