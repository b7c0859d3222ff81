#include "app/shell/AppScenes.h"

#include "app/core/base/ConfirmationView.h"
#include "app/core/base/ContentCell.h"
#include "app/core/base/EmptyVC.h"
#include "app/core/base/ItemListVC.h"
#include "app/core/base/NewUpdateView.h"
#include "app/core/base/dateTimePickerVC.h"
#include "app/core/support/DiagnosisVC.h"
#include "app/documents/DocumentNotificationVC.h"
#include "app/equipment/AddEquipmentVC.h"
#include "app/labor/LaborDetailsVC.h"
#include "app/orders/NewCustomGridVC.h"
#include "app/orders/OrderSegmentCreationVC.h"
#include "app/shell/AppLaunchScreenController.h"
#include "app/shell/SideMenuViewController.h"
#include "app/shell/Webview.h"
#include "app/travel/BeginTravelViewController.h"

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
    OrderSegmentCreationVC::registerScene();
    NewCustomGridVC::registerNib();
    dateTimePickerVC::registerScene();
    ContentCell::registerNib();
    ItemListVC::registerScene();
    EmptyVC::registerScene();
    Webview::registerScene();
    BeginTravelViewController::registerScene();
}

}  // namespace corvanta
