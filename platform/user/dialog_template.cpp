/*
 * Keeps each task's dialog templates in a store keyed by module and upper-cased name, so lookups
 * ignore case and a template added again under the same name replaces the earlier one.
 */
#include "platform/user/dialog_template.h"

#include "platform/base/codepage.h"
#include "platform/user/task.h"

namespace {

std::string Key(std::string_view name) {
    return codepage::AnsiUpper(name);
}

}  // namespace

void AddDialogTemplates(HINSTANCE instance, std::vector<DialogTemplate> templates) {
    auto& store = platform::CurrentTask().dialogTemplates;
    for (auto& t : templates) {
        const std::string key = Key(t.name);
        // Templates are moved into shared const entries; FindDialogTemplate returns the entry's
        // own template, not a copy.
        store[{HandleWord(instance), key}] = std::make_shared<const DialogTemplate>(std::move(t));
    }
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, std::string_view name) {
    const auto& store = platform::CurrentTask().dialogTemplates;
    const auto it = store.find({HandleWord(instance), Key(name)});
    return it == store.end() ? nullptr : it->second.get();
}
