#include "app/shell/AppScenes.h"

#include "app/core/base/ConfirmationView.h"
#include "app/core/base/NewUpdateView.h"
#include "app/core/support/DiagnosisVC.h"
#include "app/documents/DocumentNotificationVC.h"
#include "app/equipment/AddEquipmentVC.h"
#include "app/labor/LaborDetailsVC.h"
#include "app/orders/NewCustomGridVC.h"
#include "app/shell/AppLaunchScreenController.h"
#include "app/shell/SideMenuViewController.h"

namespace corvanta {

void AppScenes::registerAll() {
    AppLaunchScreenController::registerScene();
    SideMenuViewController::registerScene();
    DiagnosisVC::registerScene();
    ConfirmationView::registerNib();
    NewUpdateView::registerNib();
    LaborDetailsVC::registerScene();
    DocumentNotificationVC::registerScene();
    AddEquipmentVC::registerScene();
    NewCustomGridVC::registerNib();
}

}  // namespace corvanta
