// Response tables of the application base: which member function answers a message or a command
// id. A class keeps one static table that names its base class's table, so a derived dialog adds
// its own entries and inherits the rest:
//
//   const ResponseTable& MainDialog::Responses() {
//       static const ResponseTable table(&TDialog::Responses(), {
//           OnMessage(WM_TIMER, &MainDialog::WMTimer),
//           OnCommand(104, &MainDialog::Options),
//       });
//       return table;
//   }
#pragma once

#include <functional>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

class TDialog;

// A message as a handler sees it. The handler leaves its answer in Result; a handler that wants
// the default course calls DefaultProcessing on its dialog.
struct TMessage {
    HWND Receiver{};
    UINT Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
    bool Handled = true;  // false: the dialog manager's default handling follows

    WORD LP_Lo() const { return LOWORD(LParam); }
    WORD LP_Hi() const { return HIWORD(LParam); }
};

class ResponseTable {
  public:
    enum class Kind { Message, Command };
    using Handler = std::function<void(TDialog&, TMessage&)>;
    struct Entry {
        Kind kind;
        UINT code;
        Handler handler;
    };

    ResponseTable(const ResponseTable* base, std::vector<Entry> entries)
        : base_(base), entries_(std::move(entries)) {}

    // The entry of this table, or else of the base tables; null when none answers.
    const Entry* Find(Kind kind, UINT code) const {
        for (const Entry& e : entries_)
            if (e.kind == kind && e.code == code) return &e;
        return base_ ? base_->Find(kind, code) : nullptr;
    }

  private:
    const ResponseTable* base_;
    std::vector<Entry> entries_;
};

template <class T>
ResponseTable::Entry OnMessage(UINT message, void (T::*member)(TMessage&)) {
    return {ResponseTable::Kind::Message, message,
            [member](TDialog& d, TMessage& m) { (static_cast<T&>(d).*member)(m); }};
}

template <class T>
ResponseTable::Entry OnCommand(UINT id, void (T::*member)(TMessage&)) {
    return {ResponseTable::Kind::Command, id,
            [member](TDialog& d, TMessage& m) { (static_cast<T&>(d).*member)(m); }};
}
