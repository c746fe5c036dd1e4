// The run's messages: string-table texts formatted with their placeholders and shown in a box
// owned by the main dialog with the script's MessageBoxTitel as caption, after a beep; and the
// dispatch of pending messages between the steps of the run.
#pragma once

#include <cstdio>
#include <string>

#include "installer/engine/run_view.h"
#include "installer/resources/installer_resources.h"
#include "installer/state/install_session.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

namespace installer::engine {

struct RunContext;

// String `id` of the session's language (at most `limit` characters) formatted with `args`.
template <class... Args>
std::string FormatInstallerString(const InstallSession& session, UINT id, int limit, Args... args) {
    const std::string format = resources::LoadInstallerString(session, id, limit);
    const int needed = std::snprintf(nullptr, 0, format.c_str(), args...);
    if (needed <= 0) return format;
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), args...);
    text.resize(static_cast<std::size_t>(needed));
    return text;
}

// MessageBeep(`beep`), then the box with `type`; returns the button pressed.
// The caption is the session's script's MessageBoxTitel.
int ShowScriptMessage(const InstallSession& session, HWND owner, const std::string& text, UINT beep,
                      UINT type);
// The same box over the run's view.
int ShowScriptMessage(const RunContext& run, const std::string& text, UINT beep, UINT type);

// kStrCannotRead (with the source path) or kStrCannotWrite (with the destination path), after
// MessageBeep(0), with OK and no icon.
void ShowReadError(const RunContext& run, const std::string& path);
void ShowWriteError(const RunContext& run, const std::string& path);

// The warning `id` of ShowWarning over the run's view.
void ShowRunWarning(const RunContext& run, UINT id);

// While a message is waiting for any window: translate and dispatch it.
void PumpPendingMessages();

}  // namespace installer::engine
