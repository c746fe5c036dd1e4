// The viewer of the show menu (FILEVIEW): a text file of the installation in a list box, in the
// middle of the screen; a line longer than the list shows goes on in the next item; converted from
// OEM to ANSI when the item's name carries the mark.
#pragma once

#include <string>
#include <vector>

#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/user/global_memory.h"
#include "platform/user/tdialog.h"

namespace installer::ui {

class MainDialog;

// The viewer keeps at most this many lines; a longer file shows its beginning.
inline constexpr int kFileViewLinesMax = 10000;
// Lines are read in pieces of at most this many characters, and no item is longer.
inline constexpr int kFileViewPieceMax = 79;

class FileViewDialog : public TDialog {
  public:
    // `fileName` is the menu item's file name with its conversion mark; it is looked for where
    // the session's run stands (before disk 2 in the installer's directory).
    FileViewDialog(TDialog* parent, const InstallSession& session, std::string fileName);

    void SetupWindow() override;

  private:
    const InstallSession& session_;
    std::string fileName_;
    std::vector<platform::GlobalBuffer> lines_;  // released with the dialog object
};

// The show menu's item `item` (from 0): the viewer, modal over the main dialog.
void ShowMenuFile(MainDialog& dialog, int item);

}  // namespace installer::ui
