/*
 * Provides the shared setup for tests of the print window. SetUp fixes the dpi and clock, names
 * the installation and fills the fixture course. Open then opens the global connection on that
 * course and creates a shown view at the given size. TearDown destroys the view before closing the
 * connection, and only then clears the overrides. PdfPrinter hands tests a printer factory that
 * writes into the temporary folder.
 */
#pragma once

#include "PrintCourse.h"
#include "platform/gdi/Resolution.h"
#include "platform/print/DefaultPrinter.h"
#include "printing/CDayingCourseView.h"
#include "shell/Globals.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using test_support::CourseFixture;

// The print window on the printing fixture course, at 96 dpi on 15 September 2024, with the
// installation named 第一中学.
class PrintWindowTest : public testing::Test {
protected:
    void SetUp() override {
        platform::gdi::SetLogPixelsForTesting(96);
        // The sheet's date line and its semester text are taken from this clock, which gives
        // 2024年9月15日 and the 2024--2025 first term.
        COleDateTime::SetClockForTesting([] { return COleDateTime(2024, 9, 15, 9, 30, 0); });
        g_strSchoolName = QStringLiteral("第一中学");
        printing_test::FillPrintCourse(course);
    }
    void TearDown() override {
        // The view goes first, while the connection it was opened on is still open.
        view.reset();
        g_pConnection->Close();
        COleDateTime::SetClockForTesting({});
        platform::gdi::SetLogPixelsForTesting(0);
    }
    CDayingCourseView& Open(QSize size = QSize(1000, 800)) {
        // The view loads during Create, so the connection has to be open before it.
        g_pConnection->Open(course.Path());
        view = std::make_unique<CDayingCourseView>();
        view->resize(size);
        view->show();
        // Create runs after show, with the view already at its final size, so the first layout
        // uses that size.
        view->Create();
        return *view;
    }
    QString PdfPath() const { return dir.filePath(QStringLiteral("out.pdf")); }
    // Each call of the factory makes a new PDF printer on the same out.pdf, so a later print
    // overwrites the earlier file.
    platform::print::PrinterFactory PdfPrinter() {
        return [this] { return platform::print::MakePdfPrinter(PdfPath(), 150); };
    }

    CourseFixture course;
    QTemporaryDir dir;
    // A view created by Open is kept here, so TearDown can destroy it even when an assertion ends
    // the test early.
    std::unique_ptr<CDayingCourseView> view;
};

