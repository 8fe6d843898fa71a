// An export or a print that runs out of memory says so; the editor goes on
// with its map as it was, and nothing is written. Run with the address space
// cut to a little more than the process holds, with a map whose picture
// needs far more: the PDF and SVG engines run short while they draw or while
// they write the whole drawing at the end, the PNG when its pixels are made.
#include "chart/RenderCommand.h"
#include "export/uExportImage.h"
#include "map/MapFile.h"
#include "support/AddressSpaceLimit.h"
#include "support/ProgramFixture.h"
#include "support/Stars.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>
#include <random>

using namespace starloom;
using namespace starloom::test;

namespace {

std::vector<TStars> manyStars(std::size_t n) {
    std::mt19937 random(5);
    std::vector<TStars> stars;
    stars.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        stars.push_back(star(static_cast<std::uint16_t>(random() % 30000),
                             static_cast<std::uint16_t>(random() % 30000),
                             static_cast<std::uint16_t>(1 + random() % 21), "Star"));
    return stars;
}

class ExportMemoryTest : public ProgramTest {};

} // namespace

// The batch's --render: a message naming both files, and no file written.
TEST(ExportMemory, RenderingToPdfOrSvgThatRunsShortSaysSo) {
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
#ifdef _WIN32
    GTEST_SKIP() << "a job's limit counts the whole process, not what it adds";
#endif
    TempDir dir;
    RenderRequest request;
    request.in = dir.file("big.map");
    writeMapFile(request.in, "Big", manyStars(400000));
    const struct {
        const char* out;
        std::size_t headroomMb;
    } cases[] = {
        // Short while drawing, and while the engine writes the drawing at its end.
        {"big.pdf", 48}, {"big.pdf", 112}, {"big.pdf", 160},
        {"big.svg", 32}, {"big.svg", 64},  {"big.svg", 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.out << " " << c.headroomMb << " MB");
        request.out = dir.file(c.out);
        std::string message;
        {
            AddressSpaceLimit limit(c.headroomMb << 20);
            try {
                runRender(request);
            } catch (const std::exception& e) {
                message = e.what();
            }
        }
        EXPECT_EQ(message,
                  "Not enough memory to render \"" + request.in + "\" to \"" + request.out + "\"");
        EXPECT_FALSE(std::filesystem::exists(request.out));
    }
}

// The editor: a message, and the map as it was; a print's progress dialog
// may be shown while its memory runs short.
TEST_F(ExportMemoryTest, ExportAndPrintThatRunShortSaySoAndKeepTheMap) {
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's shadow memory needs the address space";
#ifdef _WIN32
    GTEST_SKIP() << "a job's limit counts the whole process, not what it adds";
#endif
    start();
    map().replaceContent(manyStars(400000), "Big");
    program->history.reset(true);
    main().resize(600, 400);
    const auto exportAs = [this](const std::string& name, int side) {
        dialogs.modals.push_back([side](QDialog& d) {
            auto& choice = static_cast<TExportImage&>(d);
            choice.rbWholeMap->setChecked(true);
            if (side > 0) {
                choice.rbOwnSize->setChecked(true);
                choice.inWidth->setValue(side);
                choice.inHeight->setValue(side);
            }
            choice.bbOK->click();
            return choice.result();
        });
        dialogs.files.push_back(qpath(dir.file(name)));
        main().actExportImage->trigger();
    };
    const auto printTo = [this](const std::string& name) {
        dialogs.modals.push_back([](QDialog& d) {
            static_cast<TExportImage&>(d).bbOK->click();
            return static_cast<TExportImage&>(d).result();
        });
        dialogs.modals.push_back([this, name](QDialog& d) {
            QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(qpath(dir.file(name)));
            return int(QDialog::Accepted);
        });
        main().actPrintMap->trigger();
    };
    const struct {
        const char* what;
        std::function<void()> run;
        std::size_t headroomMb;
    } cases[] = {
        {"PNG of 16384 px a side", [&] { exportAs("big.png", 16384); }, 64},
        {"print to a PDF file, short while drawing", [&] { printTo("printed.pdf"); }, 48},
        {"print to a PDF file, short at its end", [&] { printTo("printed.pdf"); }, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        {
            AddressSpaceLimit limit(c.headroomMb << 20);
            c.run();
        }
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().kind, "error");
        EXPECT_TRUE(dialogs.shown.back().text.startsWith("Not enough memory to render"))
            << dialogs.shown.back().text.toStdString();
        EXPECT_EQ(map().stars.size(), 400000u);
        EXPECT_TRUE(map().mapModified);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("big.png")));
    // With memory again the same work goes through.
    exportAs("small.svg", 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("small.svg")));
    printTo("printed.pdf");
    EXPECT_GT(std::filesystem::file_size(dir.file("printed.pdf")), 1000u);
}
