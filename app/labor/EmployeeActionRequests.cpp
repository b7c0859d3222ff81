#include "app/labor/EmployeeActionRequests.h"

#include "app/core/base/Common.h"
#include "app/shell/AppDelegate.h"

namespace corvanta {

const SoapDeclaration<Save_EmployeeAction>& Save_EmployeeAction::declaration() {
    using Self = Save_EmployeeAction;
    static const SoapDeclaration<Self> declaration{
        {"SaveEmployeeAction", "IServiceOrder", "ServiceManager/ServiceOrderService.svc"},
        {
            accessToken(),
            fragment("employee", DataContract::OrganisationManager, &Self::empobj),
            fragment("serviceOrder", DataContract::CorvantaManager, &Self::serviceOrder),
        },
        SoapResult<Self>{},
        false,
    };
    return declaration;
}

void Save_EmployeeAction::parse() {
    if (isError()) {
        fileRefusal(errormsg, false);
        return;
    }
    if (!AppDelegate::shared()->isWatchappCall) {
        Common::sendMessagetoWatchappwithDict(platform::Value::dictionary({{"Method", platform::Value("jumptohome")}}));
    }
}

}  // namespace corvanta
