// The client's side of a DDE conversation with the Program Manager, as our programs hold it in
// two words: the server's window (0 when there is none) and the state (0 idle, WM_DDE_INITIATE
// while the broadcast runs, WM_DDE_EXECUTE from handing over a command block until its
// acknowledgement). The conversation is opened by a broadcast, ended at once after the block is
// handed over, and the two handlers take the answers whenever they arrive.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace platform {

struct DdeLink {
    WORD& server;
    WORD& state;
};

// Broadcasts WM_DDE_INITIATE for service and topic "PROGMAN" from `client`; the first server
// that answers (during the broadcast, through DdeOnAck) is in link.server afterwards.
void DdeInitiateProgman(HWND client, DdeLink link);

// Ends the conversation without waiting for the acknowledgement: forgets the server and posts it
// WM_DDE_TERMINATE when its window still exists.
void DdeEndConversation(HWND client, DdeLink link);

// WM_DDE_ACK to `self`: an answer to the broadcast keeps the first server (a later one is told
// to terminate) and its atoms are deleted; the acknowledgement of a block frees the block it
// carries, makes the state idle and gives `self` the focus. Otherwise nothing.
void DdeOnAck(HWND self, DdeLink link, WPARAM wParam, LPARAM lParam);

// WM_DDE_TERMINATE to `self`: from the server, the link forgets it and answers; from another
// window, nothing.
void DdeOnTerminate(HWND self, DdeLink link, WPARAM wParam);

}  // namespace platform
