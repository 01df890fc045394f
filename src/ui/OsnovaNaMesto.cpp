/*
 * Keeps the local position, so the object returns relative to its parent.
 */
#include "ui/OsnovaNaMesto.h"

#include "engine/core/Transform.h"

void OsnovaNaMesto::OnCreate() { start_pos_osnovi = transform().LocalPosition(); }

void OsnovaNaMesto::OsnovaNA() { transform().SetLocalPosition(start_pos_osnovi); }
