// The Program Manager group step of the install run: for entry j of the script's group list, one
// DDE conversation with the Program Manager that creates the group, adds the entry's program
// item and shows the group, ended at once without waiting for the acknowledgement. The main
// dialog's WM_DDE_ACK and WM_DDE_TERMINATE handlers (HandleDdeMessage) take the answers.
#pragma once

class MainDialog;

// The group step for entry `entry` (from 0). Warning 8 when no Program Manager answers, warning
// 7 when the command block cannot be had; an entry whose program file is missing gets no item.
void RunGroupStep(MainDialog& dialog, int entry);
