/*
 * Passes whatever enters or leaves the range up to the AnimalAI above it; without one the event is
 * dropped.
 */
#include "creatures/EncounterVolume.h"

#include "creatures/AnimalAI.h"

void EncounterVolume::OnVolumeEntered(engine::Collider& other) {
    if (AnimalAI* creature = object().GetInParent<AnimalAI>()) creature->EncounterEntered(other);
}

void EncounterVolume::OnVolumeLeft(engine::Collider& other) {
    if (AnimalAI* creature = object().GetInParent<AnimalAI>()) creature->EncounterLeft(other);
}
