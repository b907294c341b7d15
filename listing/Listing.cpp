#include "listing/Listing.h"

#include "catalogue/ModelText.h"
#include "platform/FileSystem.h"

namespace kestrum {

namespace {

// Every field stands in double quotes; a quote inside it is doubled, so the
// line still splits into its eight fields. Values are shown as the pages show
// them, so a file name that is not UTF-8 cannot make the listing malformed and
// a line end inside a name cannot split a model's line.
void AppendField(std::string& line, const std::string& value) {
    line += '"';
    for (const char c : ShownText(value)) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

void AppendModelLine(std::string& listing, const cls_LDrawModel& model) {
    const std::string* const fields[] = {&model.strMPDFileName, &model.strModelName,   &model.strAuthor,
                                         &model.strPeeron,      &model.strMPDFileDate, &model.strMPDFile,
                                         &model.strMPDFileSize, &model.strModelYear};
    for (const std::string* field : fields) {
        if (field != fields[0]) listing += ',';
        AppendField(listing, *field);
    }
    listing += "\r\n";
}

}  // namespace

void WriteListing(const Models& models, const std::string& listingPath, OutputFiles& files, StageHost& host) {
    const long modelCount = static_cast<long>(models.size());
    std::string listing;
    listing.reserve(256 + 200 * models.size());
    listing += "\"modelno\",\"modelname\",\"author\",\"Peeron\",\"date\",\"filename\",\"filesize\",\"set-year\"\r\n";
    long done = 0;
    for (const ModelPtr& model : models) {
        AppendModelLine(listing, *model);
        host.Advance(ProgressBar::Listing, ++done, modelCount, model->strMPDFileName);
        host.ProcessEvents();
    }
    files.Write(JoinPath(listingPath, "MPDListing.csv"), listing);
}

}  // namespace kestrum
