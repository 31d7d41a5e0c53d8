// Kept apart from the tables so that code reading the tables alone does not
// need the drawing layer linked in.
#include "resources/EmbeddedResources.h"
#include "resources/ProgramResources.h"

void InstallBitmapResources() { InstallProgramResources(); }
