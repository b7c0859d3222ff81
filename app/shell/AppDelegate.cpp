#include "app/shell/AppDelegate.h"

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/orders/FilterviewBO.h"
#include "platform/Shared.h"

namespace corvanta {

AppDelegate::~AppDelegate() = default;

std::shared_ptr<FilterviewBO> AppDelegate::fbo() const { return FilterviewBO::current(); }

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    return platform::shared<AppDelegate>();
}

void AppDelegate::showSplash(bool show) {
    if (!show) return;
    isloggedin = false;
    // The token first: a request built from a copy of the record must not carry it either.
    emp->dict()["AccessToken"] = platform::Value("");
    emp = Employee::create();
    // A signed-out session leaves no token in the store or the keychain.
    CoreDataHelper::clearStoredAccessTokens();
    if (signOutHook_) signOutHook_();
}

void AppDelegate::showAlertForCancelledstatus() {
    if (cancelledStatusHook_) {
        cancelledStatusHook_();
        return;
    }
    Common::showAlert(LocalizeManager::localizedStringForKey("Information"),
                      LocalizeManager::localizedStringForKey("Cancelledstatus"),
                      LocalizeManager::localizedStringForKey("AlertButtonTitle1"), "", 0);
}

}  // namespace corvanta
