// Kelpwick: the program's entry. The one application object, the resources,
// and the toolkit's loop.

#include "app/GameApp.h"
#include "platform/qt/QtToolkit.h"
#include "resources/ProgramResources.h"

CGameApp theApp;

int main(int argc, char** argv) {
    InstallProgramResources();
    return AfxWinMain(argc, argv);
}
