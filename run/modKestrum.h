#pragma once

#include <string>
#include <vector>

#include "catalogue/LDrawModel.h"
#include "platform/Settings.h"
#include "platform/SettingsStore.h"

namespace kestrum {

// The four switches of the current run, taken from the check boxes.
struct RunOptions {
    bool Pictures = false;
    bool ModelPages = false;
    bool Index = false;
    bool Listing = false;
};

// Everything the program keeps from start-up to exit: the ten settings and the
// state that start-up, the Create run and its stages share. One object of this
// class exists, made by Main; nothing of it is written to disk but the settings.
struct modKestrum {
    Settings settings;
    RunOptions runOptions;
    std::string VersionText;
    Models ModelList;  // the models of the last scan, in file-name order
    int ModelCount = 0;
    std::vector<std::string> PassedOverModels;  // keys of the last scan's model files whose page would replace one of
                                                // the site's own, in file-name order
    std::vector<std::string> UnreadLdrFiles;    // the .ldr files the last scan found and did not read, less ".ldr"
    Changes ChangeList;                         // every model rendered since start-up, never emptied
};

// The program's version as its window, pages and --version show it: the major
// version, ".", the minor version with at least two digits: 2.0 gives "2.00".
std::string ProgramVersionText();

// Sets up the run state as the program starts: all switches off, the version
// text, an empty change list and the settings read from `store`.
void SetUpRunState(modKestrum& state, SettingsStore& store);

}  // namespace kestrum
