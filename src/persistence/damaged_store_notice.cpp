/*
 * Shows a waiting damaged-store notice; with no popup set, the notice is left untaken.
 */
#include "persistence/damaged_store_notice.h"

#include "core/level_flow_ports.h"
#include "persistence/save_controller.h"

void DamagedStoreNotice::Start() {
    if (alertPopup && SaveController::TakeDamagedStoreNotice())
        alertPopup->Show(SaveController::DamagedStoreNoticeTerm);
}
