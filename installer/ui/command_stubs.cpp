// The entries of the main dialog's commands whose services are not built yet: the install run,
// the options dialog, the file viewer, printing and help. Each does nothing, so that the shell
// can be used and tested on its own; the files that build a service replace its entry here.
#include "installer/ui/main_dialog.h"
#include "installer/ui/main_dialog_commands.h"

void StartInstallRun(MainDialog&) {}
void OpenOptionsDialog(MainDialog&) {}
void OpenHelp(MainDialog&) {}
void ShowMenuFile(MainDialog&, int) {}
void PrintMenuFile(MainDialog&, int) {}
void QuitHelp() {}
