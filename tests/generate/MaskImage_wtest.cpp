#include "generate/MaskImage.h"

#include "support/AddressSpaceLimit.h"
#include "support/PngMaking.h"
#include "support/TempDir.h"
#include "util/Errors.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace starloom;
using starloom::test::TempDir;
using starloom::test::UniformPng;

namespace {

QString qpath(const std::string& path) {
    return QString::fromStdString(path);
}

// What reaches Qt's log while it is set: nothing should, the reader's
// message says it all.
int logged = 0;
void countLine(QtMsgType, const QMessageLogContext&, const QString&) {
    ++logged;
}

} // namespace

// Large pictures are read up to the mask's largest, and shrunk to its cells
// while they are read where the form allows, in little memory.
TEST(MaskImage, LargePicturesAreReadInTheirCells) {
    TempDir dir;
    const struct {
        const char* what;
        UniformPng png;
        QSize cells;
        std::uint8_t value;
        bool shrunkWhileRead;
    } cases[] = {
        {"6000 x 6000 RGB", {6000, 6000, {255, 255, 255}}, {1024, 1024}, 255, true},
        {"16384 x 16384 RGB", {16384, 16384, {200, 200, 200}}, {1024, 1024}, 200, true},
        // Gray is read whole, beyond Qt's own limit of 128 MB.
        {"12000 x 12000 gray", {12000, 12000, {200}}, {1024, 1024}, 200, false},
        {"16384 x 300 gray", {16384, 300, {255}}, {1024, 300}, 255, false},
        {"small green", {20, 10, {0, 255, 0}}, {20, 10}, 127, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dir.file("big.png");
        test::writeUniformPng(file, c.png);
        DensityGrid grid;
        {
            // Far less than the picture at four bytes a pixel (1 GB).
            // (Windows' limit counts the whole process, not what is added.)
            std::unique_ptr<test::AddressSpaceLimit> limit;
#ifndef _WIN32
            if (c.shrunkWhileRead && !test::kSanitized)
                limit = std::make_unique<test::AddressSpaceLimit>(std::size_t{160} << 20);
#endif
            grid = readDensityMask(qpath(file), 30000, 30000);
        }
        ASSERT_EQ(QSize(grid.columns, grid.rows), c.cells);
        ASSERT_EQ(grid.values.size(), static_cast<std::size_t>(grid.columns) * grid.rows);
        const auto [least, most] = std::minmax_element(grid.values.begin(), grid.values.end());
        EXPECT_NEAR(*least, c.value, 1);
        EXPECT_NEAR(*most, c.value, 1);
    }
    // A galaxy narrower than the picture takes a cell per ly.
    test::writeUniformPng(dir.file("wide.png"), {600, 40, {255, 255, 255}});
    const DensityGrid narrow = readDensityMask(qpath(dir.file("wide.png")), 300, 20);
    EXPECT_EQ(QSize(narrow.columns, narrow.rows), QSize(300, 20));
}

TEST(MaskImage, ALargeJpegIsShrunkWhileRead) {
    TempDir dir;
    const std::string file = dir.file("wide.jpg");
    {
        QImage picture(7000, 5000, QImage::Format_RGB888);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(qpath(file), "JPEG"));
    }
    const DensityGrid grid = readDensityMask(qpath(file), 30000, 30000);
    EXPECT_EQ(QSize(grid.columns, grid.rows), QSize(1024, 1024));
    EXPECT_GE(*std::min_element(grid.values.begin(), grid.values.end()), 250);
}

// Each refusal names the file and what is wrong with it, in one line, at once.
TEST(MaskImage, RefusalsSayWhatIsWrong) {
    TempDir dir;
    test::writeUniformPng(dir.file("claims60000.png"), {60000, 60000, {255}, true});
    test::writeUniformPng(dir.file("claims20000.png"), {20000, 20000, {255}, true});
    test::writeUniformPng(dir.file("wide.png"), {16385, 2, {255}, true});
    {
        QImage picture(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
        ASSERT_TRUE(picture.save(qpath(dir.file("whole.png"))));
        const std::string bytes = TempDir::read(dir.file("whole.png"));
        dir.write("truncated.png", bytes.substr(0, bytes.size() / 2));
    }
    dir.write("text.png", "not a picture at all");
    std::filesystem::create_directory(dir.file("folder.png"));
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"claims60000.png", ": a picture of 60000 x 60000 pixels is larger than a mask can be "
                            "(at most 16384 x 16384)"},
        {"claims20000.png", ": a picture of 20000 x 20000 pixels is larger than a mask can be "
                            "(at most 16384 x 16384)"},
        {"wide.png", ": a picture of 16385 x 2 pixels is larger than a mask can be (at most "
                     "16384 x 16384)"},
        {"truncated.png", ": not a picture that can be read (PNG, JPEG or BMP): Unable to read "
                          "image data (libpng error: "},
        {"text.png", ": not a picture that can be read (PNG, JPEG or BMP): "},
        {"folder.png", " is not a regular file (it is a folder)"},
        {"missing.png", ": no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = dir.file(c.file);
        logged = 0;
        const QtMessageHandler before = qInstallMessageHandler(countLine);
        std::string message;
        try {
            readDensityMask(qpath(file), 30000, 30000);
        } catch (const IoError& e) {
            message = e.what();
        }
        qInstallMessageHandler(before);
        EXPECT_NE(message.find("\"" + file + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(logged, 0);
    }
}

#ifndef _WIN32
// A FIFO would wait for a writer for ever; the window's thread reads masks.
TEST(MaskImage, AFifoIsRefusedAtOnce) {
    TempDir dir;
    const std::string fifo = dir.file("mask.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    try {
        readDensityMask(qpath(fifo), 30000, 30000);
        FAIL() << "read a FIFO";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), "\"" + fifo + "\" is not a regular file (it is a FIFO)");
    }
}
#endif
