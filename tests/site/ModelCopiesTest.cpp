#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileStamp.h"
#include "site/ModelCopies.h"
#include "tests/site/SiteTestSupport.h"

namespace kestrum {
namespace {

// The model files in "models", the site in "site", whose model pages link "mpd/<model>.mpd".
class ModelCopies : public ::testing::Test {
protected:
    ModelPtr Model(const std::string& name, const std::string& bytes, std::int64_t time) {
        auto model = std::make_shared<cls_LDrawModel>(*test::MakeModel(name));
        model->strMPDFilePath = dir.Write("models/" + name + ".mpd", bytes);
        test::SetModified(model->strMPDFilePath, time);
        return model;
    }
    std::string Copy(const std::string& name) const { return dir.Path("site/mpd/" + name + ".mpd"); }

    test::TempDir dir;
    test::FixedLongDate date;
    test::RecordingStageHost host;
    RunJournal journal;
    RunChoices choices;
    OutputFiles files{journal, choices};
    SiteContext site{dir.MakeDir("site"), "2.00", "Verholt", date, files};
};

TEST_F(ModelCopies, ACopyIsMadeWhereTheModelPageLinksItAndKeepsTheModelsTime) {
    const Models models{Model("town", "0 FILE town.ldr\n", 1'700'000'000),
                        Model("Caf\xC3\xA9 1", "1 2 3\n", 1'600'000'000)};
    CopyModelFiles(models, dir.Path("models"), site, host);
    for (const ModelPtr& model : models) {
        EXPECT_EQ(test::ReadFile(Copy(model->strMPDFileName)), test::ReadFile(model->strMPDFilePath));
        const FileStamp copy = StampOf(Copy(model->strMPDFileName)), original = StampOf(model->strMPDFilePath);
        EXPECT_EQ(copy.modifiedSeconds, original.modifiedSeconds);
        EXPECT_EQ(copy.modifiedNanoseconds, original.modifiedNanoseconds);
    }
}

// A copy of the model's size and time is current; any other size or time is the model changed.
TEST_F(ModelCopies, OnlyAMissingOrDifferentCopyIsWritten) {
    const ModelPtr town = Model("town", "first", 1'700'000'000);
    CopyModelFiles({town}, dir.Path("models"), site, host);
    const FileStamp first = StampOf(Copy("town"));

    CopyModelFiles({town}, dir.Path("models"), site, host);
    EXPECT_EQ(StampOf(Copy("town")), first) << "an unchanged model is not copied again";

    Model("town", "later", 1'700'000'000);  // same size and time: taken for the same file, as rsync does
    CopyModelFiles({town}, dir.Path("models"), site, host);
    EXPECT_EQ(test::ReadFile(Copy("town")), "first");

    dir.Write("models/town.mpd", "new bytes, new size");
    test::SetModified(town->strMPDFilePath, 1'700'000'000);
    CopyModelFiles({town}, dir.Path("models"), site, host);
    EXPECT_EQ(test::ReadFile(Copy("town")), "new bytes, new size");

    dir.Write("models/town.mpd", "same size, new time!");
    CopyModelFiles({town}, dir.Path("models"), site, host);
    EXPECT_EQ(test::ReadFile(Copy("town")), "same size, new time!");
}

// Of two model files with one key the first is copied, as its page is written.
TEST_F(ModelCopies, TheFirstOfModelsWithOneKeyIsCopied) {
    const ModelPtr first = Model("town", "first", 1'700'000'000);
    auto second = std::make_shared<cls_LDrawModel>(*first);
    second->strMPDFilePath = dir.Write("models/ town.mpd", "second");
    CopyModelFiles({first, second}, dir.Path("models"), site, host);
    EXPECT_EQ(test::ReadFile(Copy("town")), "first");
}

// Keepers who hold their models in the site's mpd folder need no copies.
TEST_F(ModelCopies, NothingIsCopiedWhenTheModelFolderIsTheCopiesFolder) {
    auto model = std::make_shared<cls_LDrawModel>(*test::MakeModel("town"));
    model->strMPDFilePath = dir.Write("site/mpd/town.mpd", "the model");
    const FileStamp before = StampOf(model->strMPDFilePath);
    CopyModelFiles({model}, dir.Path("site/mpd/"), site, host);
    EXPECT_EQ(StampOf(model->strMPDFilePath), before);
    EXPECT_EQ(test::FileNamesIn(dir.Path("site/mpd")), std::vector<std::string>{"town.mpd"});
}

}  // namespace
}  // namespace kestrum
