// The run's effects on the machine: each is done as the run decides it.
#include "installer/engine/file_placement.h"
#include "installer/engine/install_options.h"
#include "installer/engine/reassembly.h"
#include "installer/engine/run_context.h"
#include "installer/engine/run_effects.h"
#include "platform/machine/directory.h"

namespace installer::engine {

namespace {

class OnMachine final : public RunEffects {
  public:
    bool EnterOrMakeDirectory(const std::string& path) override {
        return dos::ChDir(path) || dos::MkDir(path);
    }
    void Place(RunContext& run, const FilePlacement& placement) override {
        PlaceOnMachine(run, placement);
    }
    void JoinArchives(RunContext& run) override { ReassembleArchives(run); }
    void RemoveFromTarget(const std::string& path) override { dos::Remove(path); }
    std::string ScriptInTarget(std::string_view directory) override {
        return ScriptCopyIn(directory);
    }
};

}  // namespace

RunEffects& MachineEffects() {
    // Holds nothing: every run on the machine shares it.
    static OnMachine effects;
    return effects;
}

}  // namespace installer::engine
