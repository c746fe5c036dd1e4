// tessaro as a person starts it: a separate process on a machine in a temporary folder (floppy
// disk 1 in drive A: and drive C: with the Windows folders), answered from a rules file, with its
// transcript and exit code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testkit/program_process.h"
#include "testkit/temp_folder.h"

namespace testkit::tessaro {

class TessaroProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.Folder("disk1");
        dir_.Folder("c/WINDOWS/SYSTEM");
    }

    void Script(const std::string& text) const { dir_.File("disk1/INSTALL.INI", text); }
    void Answers(const std::string& text) const { dir_.File("answers.ini", text); }

    // The machine options that name this machine.
    std::string MachineOptions() const {
        std::string options = "--disk " + disk_.string();
        for (const std::filesystem::path& disk : moreDisks_) options += " --disk " + disk.string();
        return options + " --drive C=" + (dir_ / "c").string();
    }

    // Runs tessaro on the machine with the answers; returns the exit code.
    int Run(const std::string& extra = "") {
        return Shell(std::string(TESSARO_BINARY) + " " + MachineOptions() + " --answers " +
                     (dir_ / "answers.ini").string() + " --transcript " +
                     (dir_ / "transcript.jsonl").string() + " " + extra + " > " +
                     (dir_ / "out.txt").string() + " 2> " + (dir_ / "err.txt").string());
    }

    std::vector<std::string> Transcript() const { return FileLines(dir_ / "transcript.jsonl"); }
    std::string Errors() const { return TempFolder::Read(dir_ / "err.txt"); }

    TempFolder dir_;
    std::filesystem::path disk_ = dir_ / "disk1";
    std::vector<std::filesystem::path> moreDisks_;  // disks 2, 3, ... of the floppy drive
};

}  // namespace testkit::tessaro
