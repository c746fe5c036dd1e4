/*
 * Holds the installer's texts as one constant table of StringText entries, each pairing an id with
 * its German and its English text, and hands the table out through InstallerStringTexts. The ids
 * run from 1 to 41 in ascending order without gaps. Once the string table is built from this
 * array, the English text of an entry is found under its id plus kEnglishOffset. The texts are
 * written in UTF-8 here and are converted to Windows-1252 at that point, so every character they
 * use (umlauts, ß, ´) has to exist in that code page. In the texts, %c stands where a drive letter
 * goes, %s where a file, directory, program or archive name or an extension goes, and %d where the
 * disk number goes.
 */
#include "installer/resources/string_texts.h"

namespace installer::resources {

namespace {

// Ids that no dialog or message of the installer quotes (2, 3, 9, 12, 13, 21 to 24, 29, 35)
// still hold a text, so that a lookup never comes back empty.
constexpr StringText kTexts[] = {
    {1, "Inkorrektes Format des Zielverzeichnisses !\n\nFormat:  LW:\\Verzeichnisname",
     "Incorrect format of target directory !\n\nformat:  drive:\\directory"},
    {2, "Installation", "Installation"},
    {3, "Bitte warten ...", "Please wait ..."},
    {4, "Konnte Verzeichnis nicht anlegen !", "Directory could not be created !"},
    {5, "Erfolgreich installiert !", "Successfully installed !"},
    {6, "Installation erfolgte unvollständig !", "Installation not completed !"},
    {7, "Zu wenig Speicher !", "Not enough memory !"},
    {8, "Kann keine Verbindung zum Programmmanager herstellen.",
     "Connection to program manager failed !"},
    {9, "Der Programmmanager hat den Befehl nicht ausgeführt.",
     "The program manager did not carry out the command."},
    {10, "Installation kann nur einmal ausgeführt werden !",
     "Installation can only run once at a time !"},
    {11, "Das Laufwerk %c: existiert nicht !", "Drive %c: is not present !"},
    {12, "Das Laufwerk %c: ist nicht bereit !", "Drive %c: is not ready !"},
    {13, "Die Datei %s existiert nicht !", "File %s does not exist !"},
    {14, "Der verfügbare Speicherplatz auf Laufwerk %c: reicht nicht. Trotzdem installieren ?",
     "Not enough available memory on drive %c:. Install anyway ?"},
    {15, "Bitte legen Sie die Diskette %d in Laufwerk %c: und drücken Sie dann die EINGABETASTE!",
     "Insert Disk # %d in drive %c: and press ENTER !"},
    {16, "Fehler beim Öffnen von %s !", "Error opening %s !"},
    {17, "Fehler beim Lesen von %s !", "Error reading %s !"},
    {18, "Fehler beim Schreiben von %s !", "Error writing %s !"},
    {19, "Das Verzeichnis %s konnte nicht angelegt werden !",
     "Directory %s could not be created !"},
    {20,
     "Die Installation ist noch nicht vollendet.\nSind Sie sicher, daß Sie das "
     "Installationsprogramm beenden wollen?",
     "Cancel installation ?"},
    {21, "Die Datei %s wird kopiert.", "Copying file %s."},
    {22, "Die Datei %s wird entpackt.", "Decompressing file %s."},
    {23, "Die Installation wurde abgebrochen.", "The installation was cancelled."},
    {24, "Die Datei %s ist schreibgeschützt.", "File %s is read-only."},
    {25, "Fehler beim Start des Programms %s.", "Error starting program %s."},
    {26,
     "Die Konfigurationsdatei install.ini konnte nicht gefunden werden !\nProgramm wird "
     "abgebrochen.",
     "Could not find configuration file ´install.ini´!\nProgram will be cancelled."},
    {27, "Soll die Datei ausgedruckt werden ?", "File should be printed ?"},
    {28, "Fehler beim Öffnen der Datei %s !\n\nProgramm wird beendet !",
     "Error opening file %s !\n\nProgram will be cancelled."},
    {29, "Die Datei %s wird gedruckt.", "Printing file %s."},
    {30, "Fehler beim Drucken der Datei %s !", "Error printing file %s !"},
    {31, "Entkomprimieren", "Decompressing"},
    {32, "Unbekannte Komprimiermethode !", "Unknown compression method !"},
    {33, "CRC-Fehler !", "CRC-error !"},
    {34, "Fehler beim Öffnen des Archives %s !", "Error opening archive %s !"},
    {35, "Fehler im Archiv %s !", "Error in archive %s !"},
    {36, "Datei:", "File:"},
    {37, "Installiere in:", "Installing in:"},
    {38, "Kopieren", "Copying"},
    {39,
     "Die alten Versionen der geänderten Dateien wurden mit der Extension %s im ursprünglichen "
     "Verzeichnis gesichert.",
     "Old versions of changed files have been saved with the extension %s in the original "
     "directory."},
    {40, "aktuelle Datei:", "current file:"},
    {41, "Gesamt:", "total:"},
};

}  // namespace

// Returns a view over the whole static array, so nothing is copied and the span stays valid for
// the rest of the program. Readers such as UnattendedAnswerRules walk it entry by entry and match
// on the id field, so an entry's place in the array decides only the order of that walk.
std::span<const StringText> InstallerStringTexts() {
    // The array converts to a span of all 41 entries, and an entry added to kTexts is included
    // without any change here.
    return kTexts;
}

}  // namespace installer::resources
