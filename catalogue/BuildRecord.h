#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogue/LDrawModel.h"
#include "catalogue/OutputFreshness.h"

namespace kestrum {

// For each model page and picture of a site, the state of the model file it
// was made from. Time stamps alone miss a model saved while a run read it, a
// file copied in with its old time, and outputs written while the clock ran
// ahead; the record catches each, so the next run makes the output again.
class BuildRecord {
public:
    enum class Output { Page, Picture };

    // Whether the output must be made (again): when the time stamps say so
    // (`state` not Current), or when the record holds another state of the
    // model file than the scan found. An output with no record is judged by
    // its time stamps alone: a site from before the record, or a page the
    // keeper made. Of several models with one key, only the first asked about
    // in a run is held to the record, so that their output does not flip from
    // run to run; the others are judged by time stamps alone.
    bool MustMake(Output output, const cls_LDrawModel& model, OutputState state);

    // The output was made from `model`; kept for the first model with its key only.
    void Made(Output output, const cls_LDrawModel& model);

    // Whether Made changed the record since it was last written out.
    bool Changed() const { return changed_; }

    // The record as a file's text: a first line, then one line per output.
    std::string Text();
    // The record the text holds; throws ValueError when it is no build record.
    static BuildRecord FromText(std::string_view text);

private:
    // One output's record, by model key, and the model each key was claimed by
    // in this run (keyed by that model's own key, which lives as long as the run).
    struct Outputs {
        std::unordered_map<std::string, ModelFileIdentity> made;
        std::unordered_map<std::string_view, const cls_LDrawModel*> claimed;
    };
    Outputs& Of(Output output) { return output == Output::Page ? pages_ : pictures_; }

    // True for the first model asked about under its key in this run.
    bool Claim(Output output, const cls_LDrawModel& model);

    Outputs pages_;
    Outputs pictures_;
    bool changed_ = false;
};

}  // namespace kestrum
