#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "site/ModelPage.h"
#include "tests/site/SiteTestSupport.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

using test::MakeModel;

class ModelPage : public ::testing::Test {
protected:
    std::string Write(const ModelPtr& model) {
        WriteModelPage(*model, site);
        return test::ReadFile(dir.Path(model->strMPDFileName + ".htm"));
    }

    test::TempDir dir;
    test::FixedLongDate date;
    SiteContext site{dir.Path(), "2.00", date};
};

bool HasLine(const std::string& page, const std::string& line) {
    return page.starts_with(line + "\r\n") || page.find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(BytesToKilobytes, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(BytesToKilobytes(0), 0);
    EXPECT_EQ(BytesToKilobytes(511), 0);
    EXPECT_EQ(BytesToKilobytes(512), 0);
    EXPECT_EQ(BytesToKilobytes(513), 1);
    EXPECT_EQ(BytesToKilobytes(1536), 2);
    EXPECT_EQ(BytesToKilobytes(2560), 2);
    EXPECT_EQ(BytesToKilobytes(3584), 4);
    EXPECT_EQ(BytesToKilobytes(1048576), 1024);
}


TEST_F(ModelPage, ASizeThatIsNotANumberFailsWithoutWritingThePage) {
    for (const char* size : {"", "12kB", "-", "big"}) {
        const ModelPtr model = MakeModel("a", "A", "B", "", size);
        EXPECT_THROW(WriteModelPage(*model, site), FileError) << size;
    }
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{});
}




TEST_F(ModelPage, ValuesWithMarkupAreEscapedWhereTheyLand) {
    const ModelPtr model = MakeModel("a \"b\" #1", "<b>Castle & \"Keep\"</b>", "Tom & <i>Jerry</i>", "<p>&1");
    const std::string page = Write(model);
    EXPECT_TRUE(HasLine(page, "&lt;b&gt;Castle &amp; &quot;Keep&quot;&lt;/b&gt;"));
    EXPECT_TRUE(HasLine(page, "Tom &amp; &lt;i&gt;Jerry&lt;/i&gt;"));
    EXPECT_TRUE(HasLine(page, "<a href=\"http://www.peeron.com/inv/sets/%3Cp%3E%261\"target=\"blank\">"));
    EXPECT_TRUE(HasLine(page, "&lt;p&gt;&amp;1"));
    EXPECT_TRUE(HasLine(page, "</a></p><p><img alt=\"a &quot;b&quot; #1\" src=\"picture/a%20%22b%22%20%231.png\" "
                              "style=\"border: 0px solid ; width: 320px; height: 240px;\"></p>"));
    EXPECT_TRUE(HasLine(page, "<a href=\"mpd/a%20%22b%22%20%231.mpd\" target=\"blank\">a &quot;b&quot; #1.mpd</a>"));
}

TEST_F(ModelPage, TheModelFileLinkAlwaysUsesLowerCaseExtension) {
    ModelPtr model = MakeModel("6080-84");
    auto upper = std::make_shared<cls_LDrawModel>(*model);
    upper->strMPDFile = "6080-84.MPD";
    EXPECT_TRUE(HasLine(Write(upper), "<a href=\"mpd/6080-84.mpd\" target=\"blank\">6080-84.mpd</a>"));
}

TEST_F(ModelPage, NonLatin1TitleBecomesCharacterReferences) {
    const std::string page = Write(MakeModel("a", "Gda\xC5\x84sk \xC3\xA9t\xC3\xA9"));
    EXPECT_TRUE(HasLine(page, "Gda&#324;sk \xE9t\xE9"));
}


}  // namespace
}  // namespace kestrum
