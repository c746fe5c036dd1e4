/*
 * Carries the client side of a DDE conversation with PROGMAN. The conversation's two words live in
 * the caller's storage, and DdeLink holds references to them, so passing a link by value still
 * updates them. DdeInitiateProgman sets the state so that DdeOnAck, called during the broadcast,
 * records the first answering server. The ack and terminate handlers later clear the state or the
 * server.
 */
#include "platform/machine/dde_conversation.h"

#include "platform/user/atoms.h"
#include "platform/user/global_memory.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace platform {

namespace {

constexpr char kProgman[] = "PROGMAN";

}  // namespace

void DdeInitiateProgman(HWND client, DdeLink link) {
    // The state is set before sending so that acknowledgements arriving inside SendMessage are
    // taken as answers to the broadcast.
    link.state = static_cast<WORD>(WM_DDE_INITIATE);
    const ATOM application = GlobalAddAtom(kProgman);
    const ATOM topic = GlobalAddAtom(kProgman);
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, HandleWord(client),
                MAKELPARAM(application, topic));
    // These are the atoms of the broadcast itself; the atoms carried by each answer are deleted in
    // DdeOnAck.
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);
    link.state = 0;
}

void DdeEndConversation(HWND client, DdeLink link) {
    const HWND server = HandleFromWord<HWND>(link.server);
    // The server is cleared before posting, so its answering WM_DDE_TERMINATE fails the sender
    // check in DdeOnTerminate and is ignored.
    link.server = 0;
    if (IsWindow(server)) PostMessage(server, WM_DDE_TERMINATE, HandleWord(client), 0);
}

void DdeOnAck(HWND self, DdeLink link, WPARAM wParam, LPARAM lParam) {
    const auto sender = static_cast<WORD>(wParam);
    if (link.state == WM_DDE_INITIATE) {
        if (link.server != 0)
            PostMessage(HandleFromWord<HWND>(sender), WM_DDE_TERMINATE, HandleWord(self), 0);
        else
            link.server = sender;
        GlobalDeleteAtom(LOWORD(lParam));
        GlobalDeleteAtom(HIWORD(lParam));
    } else if (link.state == WM_DDE_EXECUTE) {
        // The acknowledgement of a block carries the block's handle in the high word of lParam.
        GlobalFree(HandleFromWord<HGLOBAL>(HIWORD(lParam)));
        link.state = 0;
        SetFocus(self);
    }
}

void DdeOnTerminate(HWND self, DdeLink link, WPARAM wParam) {
    const auto sender = static_cast<WORD>(wParam);
    // A zero sender, or any window other than the stored server, is ignored, which also drops
    // answers after the link was cleared.
    if (sender != link.server || sender == 0) return;
    link.server = 0;
    const HWND server = HandleFromWord<HWND>(sender);
    if (IsWindow(server)) PostMessage(server, WM_DDE_TERMINATE, HandleWord(self), 0);
}

}  // namespace platform
