#include <gtest/gtest.h>

#include <filesystem>

#include "tests/snapshot/RunProgram.h"
#include "tests/support/TempDir.h"

namespace kestrum::snapshot::test {
namespace {

using kestrum::test::TempDir;

// Real models from many hands, drawn small to keep the run short; most of their parts are not
// in the corpus library and come out as boxes.
TEST(Corpus, EveryModelRendersWithTheCorpusLibrary) {
    const std::filesystem::path corpus = KESTRUM_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus / "models")) GTEST_SKIP() << "no corpus at " << corpus;
    const std::filesystem::path library = corpus / "parts";
    TempDir out;
    int rendered = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "models")) {
        const std::string picture = out.Path("picture.png");
        const ProgramResult result = RunSnapshotProgram(
            {entry.path().string(), "-SaveSnapshot=" + picture, "-SaveWidth=80", "-SaveHeight=60",
             "-DefaultZoom=0.95",
             "-DefaultMatrix=0.707107,0,0.707107,0.253404,0.93358,-0.253404,-0.660141,0.358368,0.66014"},
            {{"LDRAWDIR", std::filesystem::is_directory(library) ? library.string() : out.Path()}},
            out.Path("stderr.txt"));
        EXPECT_EQ(result.exitCode, 0) << entry.path() << "\n" << result.errors;
        EXPECT_TRUE(std::filesystem::exists(picture)) << entry.path();
        std::filesystem::remove(picture);
        ++rendered;
    }
    EXPECT_GT(rendered, 0);
}

}  // namespace
}  // namespace kestrum::snapshot::test
