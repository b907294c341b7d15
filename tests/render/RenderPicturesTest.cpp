#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "render/LdviewCommandLine.h"
#include "render/RenderPictures.h"
#include "tests/render/PictureRunFixture.h"
#include "tests/render/RecordingProgramStarter.h"
#include "tests/support/RecordingStageHost.h"

namespace kestrum::test {
namespace {

class PictureRun : public PictureRunFixture {
protected:
    PictureRun() { settings.LdviewPath = "/opt/ldview/LDView"; }

    PictureRunReport RenderAll(const Models& models) {
        return RenderPictures(models, settings, starter, changes, host);
    }

    // The model file of each LDView run, in the order of the runs.
    std::vector<std::string> RenderedModelFiles() const {
        std::vector<std::string> files;
        for (const auto& run : starter.runs) files.push_back(run.arguments.front());
        return files;
    }

    std::vector<int> PictureProgress() { return host.values[ProgressBar::Pictures]; }

    RecordingProgramStarter starter;
    RecordingStageHost host;
};

TEST_F(PictureRun, MissingPictureIsRenderedPictureThenThumbnailAndRecordedAsNew) {
    const ModelPtr model = Model("10179-1-2007");
    const PictureRunReport report = RenderAll({model});

    ASSERT_EQ(starter.runs.size(), 2u);
    EXPECT_EQ(starter.runs[0].program, "/opt/ldview/LDView");
    EXPECT_EQ(starter.runs[0].arguments, PictureArguments(model->strMPDFilePath, settings));
    EXPECT_EQ(starter.runs[1].program, "/opt/ldview/LDView");
    EXPECT_EQ(starter.runs[1].arguments, ThumbnailArguments(model->strMPDFilePath, settings));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].strStatus, "NEW");
    EXPECT_EQ(changes[0].LDrawModel, model);
    EXPECT_TRUE(report.failedModels.empty());
}

TEST_F(PictureRun, PictureNotNewerThanTheModelFileIsUpdated) {
    const ModelPtr older = Model("older");
    PictureAt("older", kModelTime - 3600);
    // Times count in whole seconds: later within the same second is not newer.
    const ModelPtr sameSecond = Model("same");
    PictureAt("same", kModelTime, 900'000'000);

    RenderAll({older, sameSecond});

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"older UPDATE", "same UPDATE"}));
    EXPECT_EQ(starter.runs.size(), 4u);
}

TEST_F(PictureRun, NewerPictureIsLeftAloneEvenWithoutItsThumbnail) {
    const ModelPtr model = Model("current");
    PictureAt("current", kModelTime + 1);

    RenderAll({model});

    EXPECT_TRUE(starter.runs.empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(LastModifiedSeconds(ThumbnailPath("current")));
    EXPECT_EQ(PictureProgress(), (std::vector<int>{100}));
}

TEST_F(PictureRun, UnreadableModelDateCountsAsOutdated) {
    auto model = std::make_shared<cls_LDrawModel>(*Model("odd"));
    model->strMPDFileDate = "not a date";
    PictureAt("odd", kModelTime + 1);

    RenderAll({model});

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"odd UPDATE"}));
}

TEST_F(PictureRun, EntriesFollowModelOrderAndOnlyRenderedModels) {
    const ModelPtr a = Model("a"), b = Model("b"), c = Model("c");
    PictureAt("b", kModelTime + 60);
    PictureAt("c", kModelTime - 60);

    RenderAll({a, b, c});

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "c UPDATE"}));
    EXPECT_EQ(RenderedModelFiles(), (std::vector<std::string>{a->strMPDFilePath, a->strMPDFilePath,
                                                               c->strMPDFilePath, c->strMPDFilePath}));
}

TEST_F(PictureRun, ProgressMovesAfterEveryModelRenderedOrNot) {
    const ModelPtr a = Model("a"), b = Model("b"), c = Model("c");
    PictureAt("b", kModelTime + 60);

    RenderAll({a, b, c});

    EXPECT_EQ(PictureProgress(), (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(host.eventPumps, 3);
}

TEST_F(PictureRun, PicturesWrittenElsewhereAreNewOnEveryRun) {
    settings.PicturePath = dir.MakeDir("elsewhere");
    const Models models{Model("a")};
    RenderAll(models);
    RenderAll(models);

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "a NEW"}));
}

TEST_F(PictureRun, ChangeListKeepsTheEntriesOfEarlierRuns) {
    const ModelPtr first = Model("a");
    RenderAll({first});
    // The model file is changed in the second its picture was written.
    PictureAt("a", kModelTime);
    const ModelPtr rescanned = Model("a");
    RenderAll({rescanned});

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "a UPDATE"}));
    EXPECT_EQ(changes[0].LDrawModel, first);
    EXPECT_EQ(changes[1].LDrawModel, rescanned);
}

TEST_F(PictureRun, LdviewThatCannotStartEndsTheRunNamingLdviewPath) {
    const ModelPtr a = Model("a"), b = Model("b"), c = Model("c");
    starter.failure = RecordingProgramStarter::CannotStart("No such file or directory");
    starter.failWhen = "/b.mpd";

    try {
        RenderAll({a, b, c});
        FAIL() << "the run went on without LDView";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), "/opt/ldview/LDView");
        EXPECT_EQ(error.Reason(), "No such file or directory");
    }

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW"}));
    EXPECT_EQ(RenderedModelFiles(),
              (std::vector<std::string>{a->strMPDFilePath, a->strMPDFilePath, b->strMPDFilePath}));
    EXPECT_EQ(PictureProgress(), (std::vector<int>{33}));
}

TEST_F(PictureRun, FailedPictureSkipsTheThumbnail) {
    starter.failure = RecordingProgramStarter::WritesNothing();
    starter.failWhen = "/picture/";
    const ModelPtr model = Model("a");

    const PictureRunReport report = RenderAll({model});

    EXPECT_EQ(starter.runs.size(), 1u);
    EXPECT_EQ(report.failedModels, (std::vector<std::string>{"a"}));
}

TEST_F(PictureRun, OldImagesThatLdviewLeftUntouchedDoNotCount) {
    const ModelPtr model = Model("a");
    PictureAt("a", kModelTime - 60);
    dir.Write("site/thumbs/a_th.png", "PNG");
    starter.failure = RecordingProgramStarter::WritesNothing();

    const PictureRunReport report = RenderAll({model});

    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(report.failedModels, (std::vector<std::string>{"a"}));
}

struct FailureCase {
    const char* name;
    RecordingProgramStarter::Failure failure;
    const char* failWhen;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FailureCase& failureCase, std::ostream* out) { *out << failureCase.name; }

class PictureRunWithFailingLdview : public PictureRun, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PictureRunWithFailingLdview, ModelIsListedAsFailedAndTheRunGoesOn) {
    starter.failure = GetParam().failure;
    starter.failWhen = GetParam().failWhen;
    const ModelPtr a = Model("a"), b = Model("b"), c = Model("c");

    const PictureRunReport report = RenderAll({a, b, c});

    EXPECT_EQ(Statuses(), (std::vector<std::string>{"a NEW", "c NEW"}));
    EXPECT_EQ(report.failedModels, (std::vector<std::string>{"b"}));
    EXPECT_EQ(PictureProgress(), (std::vector<int>{33, 67, 100}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PictureRunWithFailingLdview,
    ::testing::Values(FailureCase{"PictureNotWritten", RecordingProgramStarter::WritesNothing(), "/b.png"},
                      FailureCase{"ThumbnailNotWritten", RecordingProgramStarter::WritesNothing(), "/b_th.png"},
                      FailureCase{"EmptyPicture", RecordingProgramStarter::WritesEmptyImage(), "/b.png"},
                      FailureCase{"NonZeroExitCode", RecordingProgramStarter::ExitsWith(1), "/b.mpd"},
                      FailureCase{"Crash", RecordingProgramStarter::Crashes(), "/b.mpd"}),
    [](const ::testing::TestParamInfo<FailureCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kestrum::test
