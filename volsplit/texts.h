// VOLSPLIT talks German. The texts are the tool's own, written out in UTF-8 so that a modern
// terminal shows "Größe" and "Öffnen" as the code-page-437 originals showed them on DOS.
#pragma once

namespace volsplit::texts {

inline constexpr const char* kUsage[] = {
    "\nVerwendung:\n\nVOLSPLIT Infilename Outfilename [-vXXXX]",
    "\n\nInfilename   : Name der mit LHA gepackten Datei\n",
    "Outfilename  : Name der Zieldatei\n",
    "-vXXXX       : Größe der Zieldateien in Bytes (mindestens 1025)\n",
};

inline constexpr const char* kOpenInput = "\nFehler beim Öffnen der Eingabedatei %s.\n";
inline constexpr const char* kOpenOutput = "\nFehler beim Öffnen der Ausgabedatei %s.\n";
inline constexpr const char* kSize = "Fehler: Dateigröße von %s = %ld ; cutsize = %ld";
inline constexpr const char* kWrite = "\nFehler beim Schreiben der Ausgabedatei %s.\n";
inline constexpr const char* kMemory = "Nicht genug Speicher !";
inline constexpr const char* kRead = "\nFehler beim Lesen der Eingabedatei %s.\n";

// Refusals that guard the volume format's limits before anything is written.
inline constexpr const char* kTooLarge =
    "\nFehler: Die Eingabedatei %s ist mit %lld Bytes zu groß (höchstens 2147483647 Bytes).\n";
inline constexpr const char* kNameTooLong =
    "\nFehler: Der Dateiname %s passt nicht in das Namensfeld des Volume-Kopfes "
    "(höchstens 12 Zeichen).\n";
inline constexpr const char* kOutputIsInput =
    "\nFehler: Die Ausgabedatei %s ist die Eingabedatei %s.\n";

}  // namespace volsplit::texts
