// The ids the installer's templates, user interface, engine and tests share: the controls of the
// main dialog, its menu commands, and the texts of the string table that code loads by id (the
// German id; the English text has id + 100).
#pragma once

#include "platform/base/win_types.h"

// Controls of the main dialog (template TESSARO / TESSARO_ALT).
inline constexpr int kTotalBar = 103;
inline constexpr int kOptionsButton = 104;
inline constexpr int kTargetDirectoryControl = 105;
inline constexpr int kCurrentFileBar = 106;
inline constexpr int kTotalFrame = 108;
inline constexpr int kCurrentFileFrame = 110;
inline constexpr int kCurrentFileControl = 666;
inline constexpr int kHelpButton = 998;

// Command ids of the menu items: display item n (from 0) is 2222 + n, print item n 1111 + n.
inline constexpr UINT kFirstDisplayCommand = 2222;
inline constexpr UINT kFirstPrintCommand = 1111;

// Texts of the string table.
inline constexpr UINT kStrNotEnoughMemory = 7;     // "Zu wenig Speicher !"
inline constexpr UINT kStrAlreadyRunning = 10;     // "Installation kann nur einmal ausgeführt ..."
inline constexpr UINT kStrCannotOpen = 16;         // "Fehler beim Öffnen von %s !"
inline constexpr UINT kStrReallyCancel = 20;       // the question before cancelling a run
inline constexpr UINT kStrScriptMissing = 26;      // install.ini not found
inline constexpr UINT kStrDecompressing = 31;      // lamp label "Entkomprimieren"
inline constexpr UINT kStrUnknownMethod = 32;      // "Unbekannte Komprimiermethode !"
inline constexpr UINT kStrCrcError = 33;           // "CRC-Fehler !"
inline constexpr UINT kStrCannotOpenArchive = 34;  // "Fehler beim Öffnen des Archives %s !"
inline constexpr UINT kStrFileLabel = 36;          // "Datei:"
inline constexpr UINT kStrInstallingIn = 37;       // "Installiere in:"
inline constexpr UINT kStrCopying = 38;            // lamp label "Kopieren"
inline constexpr UINT kStrCurrentFile = 40;        // "aktuelle Datei:"
inline constexpr UINT kStrTotal = 41;              // "Gesamt:"
