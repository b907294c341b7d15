#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrum {

// The state of a model file as the scan read it: a page or picture made from
// the model was made from this. Rewriting the file moves its times; copying
// an older file in with its time kept (cp -p) still moves its change time.
struct ModelFileIdentity {
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;  // since the epoch
    std::int64_t changedNanoseconds = 0;   // the file's status change time (ctime)

    bool operator==(const ModelFileIdentity&) const = default;
};

// One model file of the collection: names and sizes from the folder listing,
// title, author and Peeron reference from its header lines, and the year the
// sets table gives.
// A record is filled once by the folder scan and never changed afterwards.
struct cls_LDrawModel {
    std::string strMPDFileName;  // the model's key: trimmed file name less its last four characters
    std::string strModelName;
    std::string strAuthor;
    std::string strPeeron;
    std::string strMPDFileDate;  // last modified, "YYYY-MM-DD HH:MM:SS +HH:MM" (see FileDate.h)
    std::string strMPDFile;      // the file name as listed, extension included
    std::string strMPDFileSize;  // bytes, decimal digits
    std::string strMPDFilePath;  // folder, "/", file name
    std::string strModelYear;    // always empty: the year comes from the file name
    int SetYear = 0;             // the year of release the sets table gives the model's set; 0: none
    ModelFileIdentity identity;  // the file as the scan read it
};

// Models are shared: a change entry keeps its model alive after a later scan.
using ModelPtr = std::shared_ptr<const cls_LDrawModel>;
using Models = std::vector<ModelPtr>;

// One model whose picture and thumbnail a picture run rendered.
struct cls_Changed {
    std::string strStatus;  // "NEW" or "UPDATE"
    ModelPtr LDrawModel;
};

using Changes = std::vector<cls_Changed>;

}  // namespace kestrum
