#pragma once
// The program's menus, accelerator table, dialog templates and strings, and the
// one resource table that holds them together with the embedded art.

#include <span>

#include "platform/draw/Resources.h"

// Every resource of the program, by type and number.
std::span<const ResourceEntry> ProgramResources();

// Installs ProgramResources() as the table that FindResource and LoadBitmap
// search. Call once at start-up, before the first window or bitmap is made.
void InstallProgramResources();
