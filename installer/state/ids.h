// The ids the installer's templates, user interface, engine and tests share: the controls of the
// main dialog, its menu commands, and the texts of the string table that code loads by id (the
// German id; the English text has id + 100).
#pragma once

#include "platform/base/win_types.h"

namespace installer {

// Controls of the main dialog (template TESSARO / TESSARO_ALT).
inline constexpr int kTotalBar = 103;
inline constexpr int kOptionsButton = 104;
inline constexpr int kTargetDirectoryControl = 105;
inline constexpr int kCurrentFileBar = 106;
inline constexpr int kTotalFrame = 108;
inline constexpr int kCurrentFileFrame = 110;
inline constexpr int kCurrentFileControl = 666;
inline constexpr int kHelpButton = 998;

// Controls of the install options (INSTOPT): option n (1 to 10) has its check box at
// kOptionCheckBoxBase + n and its detail button at kOptionDetailButtonBase + n.
inline constexpr int kOptionCheckBoxBase = 100;
inline constexpr int kOptionDetailButtonBase = 110;
inline constexpr int kOptionCount = 10;

// Controls of an option's file list (INSTOPT1).
inline constexpr int kOptionFilesTitle = 100;
inline constexpr int kOptionFilesList = 101;

// Controls of the overwrite question (OVDLG): path and facts of the existing file and of the new
// one, and the buttons besides Yes (IDOK) and Cancel.
inline constexpr int kOverwriteExistingPath = 101;
inline constexpr int kOverwriteExistingFacts = 102;
inline constexpr int kOverwriteNewPath = 103;
inline constexpr int kOverwriteNewFacts = 104;
inline constexpr int kOverwriteAllButton = 106;
inline constexpr int kOverwriteNoButton = 107;

// Controls of the consent to configuration changes (ASKFORCHGINI).
inline constexpr int kChangeFileList = 100;
inline constexpr int kReviewChoice = 102;
inline constexpr int kNoChangesChoice = 103;

// Controls of the review of one changed file (MK_INICHG).
inline constexpr int kReviewExplanation = 100;
inline constexpr int kReviewChangedBox = 101;
inline constexpr int kReviewUnchangedBox = 102;
inline constexpr int kReviewFrame = 103;

// The list of the file viewer (FILEVIEW).
inline constexpr int kFileViewList = 3420;

// Command ids of the menu items: display item n (from 0) is 2222 + n, print item n 1111 + n.
inline constexpr UINT kFirstDisplayCommand = 2222;
inline constexpr UINT kFirstPrintCommand = 1111;

// Texts of the string table.
inline constexpr UINT kStrBadTargetFormat = 1;   // "Inkorrektes Format des Zielverzeichnisses !"
inline constexpr UINT kStrCannotMakeTarget = 4;  // "Konnte Verzeichnis nicht anlegen !"
inline constexpr UINT kStrInstalled = 5;         // "Erfolgreich installiert !"
inline constexpr UINT kStrNotCompleted = 6;      // "Installation erfolgte unvollständig !"
inline constexpr UINT kStrNotEnoughMemory = 7;   // "Zu wenig Speicher !"
inline constexpr UINT kStrNoProgramManager = 8;  // "Kann keine Verbindung zum Programmmanager ..."
inline constexpr UINT kStrProgmanRefused = 9;    // "Der Programmmanager hat den Befehl nicht ..."
inline constexpr UINT kStrAlreadyRunning = 10;   // "Installation kann nur einmal ausgeführt ..."
inline constexpr UINT kStrDriveMissing = 11;     // "Das Laufwerk %c: existiert nicht !"
inline constexpr UINT kStrLowDiskSpace = 14;  // "Der verfügbare Speicherplatz ... reicht nicht."
inline constexpr UINT kStrInsertDisk = 15;    // "Bitte legen Sie die Diskette %d in ..."
inline constexpr UINT kStrCannotOpen = 16;    // "Fehler beim Öffnen von %s !"
inline constexpr UINT kStrCannotRead = 17;    // "Fehler beim Lesen von %s !"
inline constexpr UINT kStrCannotWrite = 18;   // "Fehler beim Schreiben von %s !"
inline constexpr UINT kStrCannotMakeDirectory =
    19;                                       // "Das Verzeichnis %s konnte nicht angelegt ..."
inline constexpr UINT kStrReallyCancel = 20;  // the question before cancelling a run
inline constexpr UINT kStrCannotStartProgram = 25;  // "Fehler beim Start des Programms %s."
inline constexpr UINT kStrScriptMissing = 26;       // install.ini not found
inline constexpr UINT kStrPrintQuestion = 27;       // "Soll die Datei ausgedruckt werden ?"
inline constexpr UINT kStrCannotOpenForPrint = 28;  // "Fehler beim Öffnen der Datei %s ! ..."
inline constexpr UINT kStrPrintFailed = 30;         // "Fehler beim Drucken der Datei %s !"
inline constexpr UINT kStrDecompressing = 31;       // lamp label "Entkomprimieren"
inline constexpr UINT kStrUnknownMethod = 32;       // "Unbekannte Komprimiermethode !"
inline constexpr UINT kStrCrcError = 33;            // "CRC-Fehler !"
inline constexpr UINT kStrCannotOpenArchive = 34;   // "Fehler beim Öffnen des Archives %s !"
inline constexpr UINT kStrFileLabel = 36;           // "Datei:"
inline constexpr UINT kStrInstallingIn = 37;        // "Installiere in:"
inline constexpr UINT kStrCopying = 38;             // lamp label "Kopieren"
inline constexpr UINT kStrBackupsKept = 39;  // "Die alten Versionen ... mit der Extension %s"
inline constexpr UINT kStrCurrentFile = 40;  // "aktuelle Datei:"
inline constexpr UINT kStrTotal = 41;        // "Gesamt:"

}  // namespace installer
