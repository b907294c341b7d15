#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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

    // The models of this run, sorted by key. Of several models with one key,
    // only the first is held to the record, so that their output does not flip
    // from run to run; the others are judged by time stamps alone.
    void KnowModels(const Models& sortedModels);

    // Whether the output must be made (again): when the time stamps say so
    // (`state` not Current), or when the record holds another state of the
    // model file than the scan found. An output with no record is judged by
    // its time stamps alone: a site from before the record, or a page the
    // keeper made.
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
    using Identities = std::unordered_map<std::string, ModelFileIdentity>;
    Identities& Of(Output output) { return output == Output::Page ? pages_ : pictures_; }
    bool HeldToRecord(const cls_LDrawModel& model) const { return later_.empty() || !later_.contains(&model); }

    Identities pages_;
    Identities pictures_;
    std::unordered_set<const cls_LDrawModel*> later_;  // models after the first of their key
    bool changed_ = false;
};

}  // namespace kestrum
