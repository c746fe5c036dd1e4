/*
 * Answers a planned run's disk prompts and message boxes itself. A disk is put in through the
 * platform's machine, and each failure or box text is appended to the plan's lists instead of
 * being shown.
 */
#include "installer/engine/plan_view.h"

#include <utility>

#include "platform/machine/machine.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

namespace installer::engine {

PlanView::PlanView(std::string typedTargetDirectory, InstallPlan& plan)
    : typedTarget_(std::move(typedTargetDirectory)), plan_(plan) {}

DiskPromptAnswer PlanView::PromptForDisk(unsigned disk, char driveLetter) {
    const int count = platform::CurrentMachine().DiskCount();
    // Asked again for the disk just put in: its marker is not on it.
    if (disk == lastInserted_) {
        plan_.errors.push_back("disk " + std::to_string(disk) + " in drive " + driveLetter +
                               ": no marker DISKNO." + std::to_string(disk) + " on it");
        return DiskPromptAnswer::Cancelled;
    }
    if (!platform::InsertDisk(static_cast<int>(disk))) {
        plan_.errors.push_back("disk " + std::to_string(disk) +
                               " is missing: the machine's set has " + std::to_string(count) +
                               " disk" + (count == 1 ? "" : "s"));
        return DiskPromptAnswer::Cancelled;
    }
    // This is remembered so that a second prompt for the same disk, which means the run found no
    // marker on it, is recorded as an error.
    lastInserted_ = disk;
    return DiskPromptAnswer::Inserted;
}

int PlanView::ShowMessage(const std::string& text, const std::string&, UINT type) {
    plan_.messages.push_back(text);
    // Only the type bits pick the answer. For example, MB_YESNO | MB_ICONQUESTION masks to
    // MB_YESNO and gets IDYES, while MB_OKCANCEL gets IDOK.
    switch (type & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDYES;
        default:
            return IDOK;
    }
}

}  // namespace installer::engine
