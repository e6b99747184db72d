/*
 * Tests how print jobs reach the default printer and how a PrintDocument drives a job.
 * ScopedDefaultPrinter swaps in a factory for the default printer for the length of one test.
 * PrintDocument then takes a printer through StartDoc, StartPage and EndPage pairs, and EndDoc,
 * with Painter valid only while a page is open. The output is a PDF in a temporary directory, read
 * back through test_support to count pages and find text.
 */
#include "platform/print/DefaultPrinter.h"
#include "platform/print/PrintDocument.h"
#include "support/PdfReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

using namespace platform::print;

namespace {

class PrintTest : public ::testing::Test {
protected:
    // Declared before pdf so the directory exists when pdf's initializer asks it for a path, since
    // members are built in declaration order.
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("out.pdf"));

    // Draws large text at a fixed point so the PDF reader finds it as one run.
    static void Write(QPainter& painter, const QString& text) {
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPixelSize(120);
        painter.setFont(font);
        painter.drawText(100, 300, text);
    }
};

TEST_F(PrintTest, NoDefaultPrinterGivesNone) {
    // A factory that yields an empty pointer stands for a machine with no printer for this scope.
    ScopedDefaultPrinter none([] { return std::unique_ptr<QPrinter>(); });
    EXPECT_EQ(OpenDefaultPrinter(), nullptr);
    EXPECT_FALSE(HasDefaultPrinter());
}

TEST_F(PrintTest, InjectedPrinterIsTheDefault) {
    // The second argument is the resolution, which PaperOrientationAndResolution checks through
    // LogPixelsX and LogPixelsY.
    ScopedDefaultPrinter pdfPrinter([this] { return MakePdfPrinter(pdf, 300); });
    auto printer = OpenDefaultPrinter();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->outputFileName(), pdf);
}

TEST_F(PrintTest, DocumentWithoutPagesPrintsNothing) {
    auto printer = MakePdfPrinter(pdf);
    PrintDocument doc(*printer);
    EXPECT_TRUE(doc.StartDoc(QStringLiteral("空文档")));
    EXPECT_EQ(doc.Painter(), nullptr);
    EXPECT_TRUE(doc.EndDoc());
    // StartDoc alone must not create the file, so a job without pages leaves nothing on disk.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(doc.PagesPrinted(), 0);
}

TEST_F(PrintTest, PagesAreSpooledInOrderAndReadBack) {
    auto printer = MakePdfPrinter(pdf);
    {
        PrintDocument doc(*printer);
        ASSERT_TRUE(doc.StartDoc(QStringLiteral("作息时间表")));
        EXPECT_FALSE(doc.EndPage());  // no page open yet
        ASSERT_TRUE(doc.StartPage());
        ASSERT_NE(doc.Painter(), nullptr);
        Write(*doc.Painter(), QStringLiteral("第一页"));
        EXPECT_TRUE(doc.EndPage());
        EXPECT_EQ(doc.Painter(), nullptr);
        ASSERT_TRUE(doc.StartPage());
        Write(*doc.Painter(), QStringLiteral("第二页"));
        EXPECT_TRUE(doc.EndPage());
        EXPECT_TRUE(doc.EndDoc());
        EXPECT_EQ(doc.PagesPrinted(), 2);
    }
    EXPECT_EQ(test_support::PdfPageCount(pdf), 2);
    const QString text = test_support::PdfText(pdf);
    const auto first = text.indexOf(QStringLiteral("第一页"));
    const auto second = text.indexOf(QStringLiteral("第二页"));
    // Checking first >= 0, then second > first, proves both texts are present and in page order.
    EXPECT_GE(first, 0) << text.toStdString();
    EXPECT_GT(second, first);
}

TEST_F(PrintTest, PageStartedBeforeTheEndIsFinishedByEndDoc) {
    auto printer = MakePdfPrinter(pdf);
    PrintDocument doc(*printer);
    doc.StartDoc(QStringLiteral("x"));
    ASSERT_TRUE(doc.StartPage());
    // StartPage refuses a second open page, and EndDoc must close the one that is open: one page
    // is expected.
    EXPECT_FALSE(doc.StartPage());  // a page is already open
    EXPECT_TRUE(doc.EndDoc());
    EXPECT_FALSE(doc.StartPage());  // document closed
    EXPECT_EQ(test_support::PdfPageCount(pdf), 1);
}

TEST_F(PrintTest, PaperOrientationAndResolution) {
    struct Case {
        int dpi;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    };
    for (const Case& c : {Case{600, QPageSize::A4, QPageLayout::Portrait}, Case{300, QPageSize::A4, QPageLayout::Landscape},
                          Case{600, QPageSize::B5, QPageLayout::Portrait}}) {
        auto printer = MakePdfPrinter(pdf, c.dpi);
        PrintDocument doc(*printer);
        doc.SetPaper(c.paper);
        doc.SetOrientation(c.orientation);
        EXPECT_EQ(doc.Paper(), c.paper);
        EXPECT_EQ(doc.Orientation(), c.orientation);
        EXPECT_EQ(doc.LogPixelsX(), c.dpi);
        EXPECT_EQ(doc.LogPixelsY(), c.dpi);
        const QSizeF mm = QPageSize(c.paper).size(QPageSize::Millimeter);
        // A4 is 210 by 297 mm, so at 600 dpi the long side is 297 / 25.4 * 600, about 7016 px, and
        // the short side about 4961 px.
        const double longSide = std::max(mm.width(), mm.height()) / 25.4 * c.dpi;
        const double shortSide = std::min(mm.width(), mm.height()) / 25.4 * c.dpi;
        // The printable area lies inside the sheet and keeps its orientation.
        if (c.orientation == QPageLayout::Portrait) {
            EXPECT_LT(doc.HorzRes(), doc.VertRes());
            EXPECT_LE(doc.VertRes(), longSide + 1);
            // The + 1 allows for rounding and the 0.8 for printer margins, so A4 portrait at 600
            // dpi needs VertRes between about 5613 and 7017.
            EXPECT_GT(doc.VertRes(), longSide * 0.8);
        } else {
            EXPECT_GT(doc.HorzRes(), doc.VertRes());
            // In landscape the vertical extent is bounded by the sheet's short side instead.
            EXPECT_LE(doc.VertRes(), shortSide + 1);
            EXPECT_GT(doc.VertRes(), shortSide * 0.8);
        }
    }
}

// The page is left open and EndDoc is never called: only the destructor can have written ABC.
TEST_F(PrintTest, DestroyingAnOpenDocumentFinishesIt) {
    auto printer = MakePdfPrinter(pdf);
    {
        PrintDocument doc(*printer);
        doc.StartDoc(QStringLiteral("x"));
        doc.StartPage();
        Write(*doc.Painter(), QStringLiteral("ABC"));
    }
    EXPECT_TRUE(test_support::PdfText(pdf).contains(QStringLiteral("ABC")));
}

}  // namespace
