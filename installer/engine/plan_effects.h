// The effects of a run that is only planned: every directory, file, archive member, join and
// removal the run decides is recorded in an InstallPlan, and nothing is written. The archives are
// read (and decoded, so a damaged one shows) with the run's archive reader; the pieces of split
// archives are kept in memory from their disks until the join.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/volume/volume_header.h"
#include "installer/engine/install_plan.h"
#include "installer/engine/run_effects.h"

namespace installer::engine {

class PlanEffects final : public RunEffects {
  public:
    // `scriptInTarget`: where the plan reads the setup script of disk 1 while a later disk is in
    // the drive (the run reads the copy it placed in the target, which a plan never writes);
    // empty for the run's own path.
    PlanEffects(InstallPlan& plan, std::string scriptInTarget);

    bool EnterOrMakeDirectory(const std::string& path) override;
    void Place(RunContext& run, const FilePlacement& placement) override;
    void JoinArchives(RunContext& run) override;
    void RemoveFromTarget(const std::string& path) override;
    std::string ScriptInTarget(std::string_view targetDirectory) override;

  private:
    struct Piece {
        volume::VolumeHeader header;
        std::vector<std::uint8_t> payload;  // the archive data after the header
    };
    void CollectPiece(RunContext& run, PlannedFile& file);
    void JoinArchive(RunContext& run, const std::string& target, const std::string& name,
                     const std::string& subdirectory);

    InstallPlan& plan_;
    std::string scriptInTarget_;
    std::map<std::string, Piece> pieces_;  // by upper-case name
};

// Whether the planned run leaves a file at `path` (letter case ignored): a copied file or an
// unpacked member that is not removed at the end.
bool PlanWrites(const InstallPlan& plan, std::string_view path);

}  // namespace installer::engine
