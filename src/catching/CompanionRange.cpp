/*
 * Relays stay and leave contacts to the linked PlayerAI and drops them once it is gone.
 */
#include "catching/CompanionRange.h"

#include "catching/PlayerAI.h"

void CompanionRange::OnVolumeStay(engine::Collider& other) {
    if (PlayerAI* p = flow.get()) p->CompanionStay(other);
}

void CompanionRange::OnVolumeLeft(engine::Collider& other) {
    if (PlayerAI* p = flow.get()) p->CompanionLeft(other);
}
