/*
 * Seeds the ownership records once and copies a vehicle's own record into Locked on request.
 */
#include "game/garage/CarsProperties.h"

#include "engine/core/Context.h"
#include "engine/records/RecordStore.h"
#include "game/records/Keys.h"

namespace np {

void CarsProperties::onStart() {
    RecordStore& records = *context().records;
    // Each vehicle runs this start; the first to run writes the records for all, and the others
    // return here.
    if (records.hasKey(keys::ownedCar(1))) return;
    records.setInt(keys::ownedCar(1), 1);
    for (int n = 2; n <= keys::ownedCarCount; ++n) records.setInt(keys::ownedCar(n), 0);
    records.flush();
}

void CarsProperties::chkcars() {
    // The default carid of 0 returns here, before a record key is built from it.
    if (carid < 1 || carid > keys::ownedCarCount) return;
    Locked = context().records->getInt(keys::ownedCar(carid)) == 0;
}

} // namespace np
