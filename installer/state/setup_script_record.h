// The setup script INSTALL.INI in memory: one record for the whole program, every field named
// after the key that fills it. Texts are Windows-1252, already cut to the key's limit and, where
// the key is marked so, converted from OEM to ANSI. installer/script reads it and hands it to the
// run's session (installer/state/install_session.h), which keeps it as read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/win_types.h"

namespace installer {

// A list value split at its commas. An entry the value did not supply is absent (nullopt), which
// is not the same as an empty entry (two commas in a row).
using ScriptList = std::vector<std::optional<std::string>>;

inline constexpr int kMenuItemsMax = 10;
inline constexpr int kGroupEntriesMax = 50;
inline constexpr int kArchiveEntriesMax = 200;

struct SetupScriptRecord {
    // [Self]
    WORD InstallSelf = 0;

    // [Allgemein]
    std::string FensterTitel;
    std::string MessageBoxTitel;
    WORD CallConfigProgram = 0;
    std::string ConfigProgramName1;
    std::string ConfigProgramName2;
    WORD AddDestDir = 0;
    WORD ShowDatei = 0;
    WORD ShowDruck = 0;
    std::string Menu1_Title;
    std::string Menu2_Title;
    WORD Menu1_ItemCount = 0;
    WORD Menu2_ItemCount = 0;
    std::string Menu1_Item[kMenuItemsMax];
    std::string Menu1_FName[kMenuItemsMax];
    std::string Menu2_Item[kMenuItemsMax];
    std::string Menu2_FName[kMenuItemsMax];
    WORD ShowBitmap = 0;
    std::string BitmapName;
    std::string WavDateiName;
    std::string VideoName;
    WORD Rot = 0;
    WORD Gruen = 0;
    WORD Blau = 0;
    WORD UseCtl3D = 0;
    std::string SetLanguage;
    WORD PlayWav = 0;

    // [InstallOptions]
    WORD EnableOptions = 0;

    // [Installation]
    std::string Zielverzeichnis;
    WORD EnableInstallDir = 0;
    std::string Installname;
    std::string Hilfedatei;
    LONG Installgroesse = 0;
    WORD AnzahlDisks = 0;
    BYTE AskForOverwrite = 0;
    WORD MinFree = 0;

    // [Programmgruppe]
    WORD GruppeAnlegen = 0;
    std::string GruppenName;
    WORD AnzahlGruppendateien = 0;
    ScriptList GruppenDateien;
    ScriptList Namen;
    ScriptList IcoPos;
    ScriptList WorkingDir;
    std::string IcoName;
    std::string IcoPath;

    // [ArcDateien]
    WORD AnzahlArchive = 0;
    ScriptList Archivdateinamen;
    ScriptList PfadFuerArchive;
};

}  // namespace installer
