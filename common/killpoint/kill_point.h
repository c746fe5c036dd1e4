// A test aid for crash safety: with KIT_KILL_AT=N in the environment, the Nth operation that
// changes a file on a disk (creating a file, the first write to an open file, finishing a
// written file, a rename, a remove, a new or removed folder) ends the process with SIGKILL just
// before it is done. A test runs a program for N = 1, 2, ... until a run is not killed, and
// checks what every kill left behind. Without the variable (or with 0) nothing is counted.
#pragma once

namespace killpoint {

// Marks one such operation, called just before it is done.
void Reached();

}  // namespace killpoint
