// "Save.." as text of a name that a text map cannot hold: refused with the
// star's ID, nothing written, the map still counts as modified.
#include "map/MapFile.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"

#include <filesystem>

using namespace starloom;
using namespace starloom::test;

TEST_F(ProgramTest, SaveAsTextOfANameWithALineFeedIsRefused) {
    start();
    map().replaceContent({star(1, 2, 3, "Vega"), star(4, 5, 6, "Al\ngol")}, "head");
    map().mapModified = true;
    dialogs.modals.push_back(keepHeader());
    dialogs.files.push_back(qpath(dir.file("out.txt")));
    EXPECT_FALSE(program->main->saveMap());
    EXPECT_TRUE(map().mapModified);
    ASSERT_EQ(dialogs.shown.back().kind, "error");
    EXPECT_TRUE(dialogs.lastText().contains("star 2 holds a line feed")) << dialogs.lastText().toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt")));

    // The binary form takes it.
    dialogs.modals.push_back(keepHeader());
    dialogs.files.push_back(qpath(dir.file("out.map")));
    EXPECT_TRUE(program->main->saveMap());
    EXPECT_FALSE(map().mapModified);
}
